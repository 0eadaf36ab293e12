/*
 * Feeds the same calls to the XML stream writer and to an XMLNode tree and demands equal text from
 * both, first with a long random run. A table of short call sequences then pins down the exact
 * layout. The writer hands out its text in pieces, so a test appends them to a string and has to
 * call Finish before it compares.
 */
#include "common.wx/base/formats/XMLStreamWriter.h"

#include "common.wx/base/formats/XMLNode.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// Builds a tree and streams the same elements side by side.
class TreeAndStream
{
public:
    TreeAndStream()
        : m_stream(
              [this](const wxChar* text, size_t length)
              {
                  EXPECT_GT(length, 0u);
                  m_text.append(text, length);
              })
    {
    }

    void Start(const wxString& name)
    {
        // The open elements form a stack with the root at the bottom. The entries are copies of
        // XMLNode, and the test relies on a copy referring to the same node, or m_root would miss
        // the children.
        m_open.push_back(m_open.empty() ? m_root = XMLNode::CreateRoot(name) : m_open.back().AddChild(name));
        m_stream.StartElement(name);
    }
    void Attribute(const wxString& name, const wxString& value)
    {
        m_open.back().AddAttribute(name, value);
        m_stream.AddAttribute(name, value);
    }
    void End()
    {
        m_open.pop_back();
        m_stream.EndElement();
    }
    size_t Depth() const { return m_open.size(); }
    void Expect()
    {
        m_stream.Finish();
        EXPECT_TRUE(m_text == m_root.ToString()) << m_text.Left(400);
    }

private:
    XMLNode m_root;
    std::vector<XMLNode> m_open;
    wxString m_text;
    // Declared after m_text, so the text exists before the writer and outlives it.
    XMLStreamWriter m_stream;
};

TEST(XMLStreamWriter, GivesTheTextOfTheSameTree)
{
    const wxString names[] = {"a", "item", L"n\U0001F600", wxString('n', 20000), "property-map"};
    // The explicit length 8 keeps the null character and what follows it; without it the value
    // would end after "cut".
    const wxString values[] = {
        "", "plain", "a&b<c>d\"e\tf\ng", wxString(L"cut\0here", 8), L"\u00E4\U0001F600", wxString('"', 3000)};
    std::mt19937 random(7);
    TreeAndStream out;
    out.Start("root");
    out.Attribute("type", "Parameter");
    for (int step = 0; step < 4000; ++step)
    {
        const unsigned pick = random() % 10;
        // At depth 40 a pick below 4 falls through to the branch that ends an element. The depth
        // check there keeps the root open, so the next Start adds a child instead of replacing
        // m_root.
        if (pick < 4 && out.Depth() < 40)
        {
            out.Start(names[random() % std::size(names)]);
            for (unsigned a = random() % 4; a > 0; --a)
                out.Attribute(random() % 9 == 0 ? wxString() : names[random() % std::size(names)],
                              values[random() % std::size(values)]);
        }
        else if (pick < 8 && out.Depth() > 1)
            out.End();
    }
    out.Expect(); // the elements still open are ended by Finish
}

TEST(XMLStreamWriter, LayoutOfSmallDocuments)
{
    struct Case
    {
        const char* name;
        void (*write)(XMLStreamWriter&);
        const char* expected;
    };
    const Case cases[] = {
        {"empty root", [](XMLStreamWriter& w) { w.StartElement("r"); }, "<r/>\n"},
        {"nothing", [](XMLStreamWriter& w) { w.EndElement(); }, ""},
        {"attribute after a child is dropped",
         [](XMLStreamWriter& w)
         {
             w.StartElement("r");
             w.StartElement("c");
             w.EndElement();
             w.AddAttribute("late", "1");
             w.EndElement();
             // The root is already closed here, so this extra end must change nothing.
             w.EndElement();
         },
         "<r>\n <c/>\n</r>\n"},
        {"siblings",
         [](XMLStreamWriter& w)
         {
             w.StartElement("r");
             w.AddAttribute("x", "1");
             w.StartElement("a");
             w.StartElement("b");
             w.EndElement();
             w.EndElement();
             // c and r are still open; Finish has to end them from the inside out.
             w.StartElement("c");
         },
         "<r x=\"1\">\n <a>\n  <b/>\n </a>\n <c/>\n</r>\n"},
    };
    for (const Case& c : cases)
    {
        wxString text;
        XMLStreamWriter writer([&text](const wxChar* piece, size_t length) { text.append(piece, length); });
        c.write(writer);
        writer.Finish();
        EXPECT_EQ(text, wxString::FromUTF8(c.expected)) << c.name;
    }
}
} // namespace
