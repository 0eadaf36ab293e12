/*
 * Checks the XML tree from both sides: parsing text or files into XMLNode handles, and writing
 * trees back as text. Parsing reports through XMLResults, whose error, line and column are
 * compared with exact values. A missing end tag still gives a tree, whereas the other syntax
 * errors tried here give an empty node. The write tests build trees by hand, compare the exact
 * layout and feed some of the output back into the parser. The XMLNodeFile fixture adds files in
 * several encodings, which must give the same tree.
 */
#include "common.wx/base/formats/XMLNode.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Turns a null result into an empty string so that it can be compared. Where null and empty must
// be told apart, the tests compare the pointer itself.
wxString Str(const wxChar* s)
{
    return s ? wxString(s) : wxString();
}

XMLNode Parse(const wxString& text, XMLResults* r = nullptr, const wxString& tag = wxString())
{
    return XMLNode::ParseString(text, tag, r);
}

// Without a tag the declaration is returned and the document is its child. With a tag the search
// goes below the declaration and ignores case; if nothing matches, the node is empty and the line
// is 0.
TEST(XMLNodeParse, DeclarationIsParentOfTheDocument)
{
    const wxString text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root a=\"1\"><child/></root>\n";
    XMLResults r;
    XMLNode decl = Parse(text, &r);
    EXPECT_EQ(r.error, kXMLErrorNone);
    ASSERT_TRUE(decl.IsDeclaration());
    EXPECT_EQ(Str(decl.GetName()), "xml");
    // The "?" of "?>" becomes no attribute.
    ASSERT_EQ(decl.GetAttributeCount(), 2);
    EXPECT_EQ(Str(decl.GetAttribute("ENCODING")), "UTF-8");
    ASSERT_EQ(decl.GetChildNodeCount(), 1);
    EXPECT_EQ(Str(decl.GetChildNode(0).GetName()), "root");

    XMLNode root = Parse(text, &r, "ROOT");
    EXPECT_EQ(r.error, kXMLErrorNone);
    EXPECT_EQ(Str(root.GetName()), "root");
    EXPECT_EQ(Str(root.GetAttribute("a")), "1");
    EXPECT_FALSE(root.IsDeclaration());

    EXPECT_TRUE(Parse(text, &r, "other").IsEmpty());
    EXPECT_EQ(r.error, kXMLErrorFirstTagNotFound);
    EXPECT_EQ(r.line, 0);
}

TEST(XMLNodeParse, UnquotedDeclarationValueLosesTheQuestionMark)
{
    XMLNode decl = Parse("<?xml version=1.0?><r/>");
    EXPECT_EQ(Str(decl.GetAttribute("version")), "1.0");
    EXPECT_EQ(decl.GetAttributeCount(), 1);
}

// A comment counts as an element, so there are two at the top and neither can be returned alone.
// The node that holds them has a null name but is not empty; naming a tag reaches the element
// inside.
TEST(XMLNodeParse, TopNodeWithSeveralElementsIsReturnedWithoutName)
{
    XMLResults r;
    XMLNode top = Parse("<!-- c --><root/>", &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(top.GetName(), nullptr);
    EXPECT_FALSE(top.IsEmpty());
    EXPECT_EQ(top.GetElementCount(), 2);
    EXPECT_EQ(Str(Parse("<!-- c --><root/>", &r, "root").GetName()), "root");
}

TEST(XMLNodeParse, UnclosedElementsAreKeptWithWarning)
{
    XMLResults r;
    XMLNode a = Parse("<a>\n<b>", &r);
    EXPECT_EQ(r.error, kXMLErrorMissingEndTag);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.column, 4);
    EXPECT_EQ(Str(a.GetName()), "a");
    EXPECT_EQ(Str(a.GetChildNode(0).GetName()), "b");

    // An end tag of an enclosing element closes the open one and then its own.
    XMLNode b = Parse("<a><b><c></b><d/></a>", &r);
    EXPECT_EQ(r.error, kXMLErrorMissingEndTag);
    EXPECT_EQ(r.column, 14); // just after "</b>"
    ASSERT_EQ(b.GetChildNodeCount(), 2);
    EXPECT_EQ(Str(b.GetChildNode(0).GetChildNode(0).GetName()), "c");
    EXPECT_EQ(Str(b.GetChildNode(1).GetName()), "d");

    // Handed up past several elements.
    XMLNode c = Parse("<a><b><c></a>", &r);
    EXPECT_EQ(r.error, kXMLErrorMissingEndTag);
    EXPECT_EQ(Str(c.GetName()), "a");
}

TEST(XMLNodeParse, NamesMatchWithoutCase)
{
    XMLNode root = Parse("<Doc><parameterlist n=\"1\"/><PARAMETERLIST n=\"2\"/><x/></DOC>");
    // The position is both input and output: the search starts there and leaves it just after the
    // match, 1 and then 2. A failed search does not move it, so it can serve in a loop over equal
    // names.
    int pos = 0;
    XMLNode first = root.FindChildNode("PARAMETERLIST", &pos);
    EXPECT_EQ(Str(first.GetAttribute("N")), "1");
    EXPECT_EQ(pos, 1);
    XMLNode second = root.FindChildNode("parameterList", &pos);
    EXPECT_EQ(Str(second.GetAttribute("n")), "2");
    EXPECT_EQ(pos, 2);
    EXPECT_TRUE(root.FindChildNode("parameterlist", &pos).IsEmpty());
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(root.GetChildNodeCountByName("ParameterList"), 2);
    EXPECT_EQ(Str(root.GetChildNodeByName("parameterlist", 1).GetAttribute("n")), "2");
    EXPECT_TRUE(root.GetChildNodeByName("parameterlist", 2).IsEmpty());
}

TEST(XMLNodeParse, AttributeForms)
{
    // w="<b" has no closing quote before "<": the quote is read as a word.
    XMLResults r;
    Parse("<a w=\"<b\"></a>", &r);
    EXPECT_NE(r.error, 0);

    // An attribute without "=" is counted and has a name, but its value is null. A null from
    // GetAttribute therefore does not prove that the attribute is absent.
    XMLNode n = Parse("<a bare x=1 y='two words' z=\"q'uote\"/>");
    ASSERT_EQ(n.GetAttributeCount(), 4);
    EXPECT_EQ(Str(n.GetAttributeName(0)), "bare");
    EXPECT_EQ(n.GetAttributeValue(0), nullptr);
    EXPECT_EQ(n.GetAttribute("bare"), nullptr);
    EXPECT_EQ(Str(n.GetAttribute("x")), "1");
    EXPECT_EQ(Str(n.GetAttribute("y")), "two words");
    EXPECT_EQ(Str(n.GetAttribute("z")), "q'uote");
    EXPECT_EQ(n.GetAttributeName(4), nullptr);
}

TEST(XMLNodeParse, Entities)
{
    struct Case
    {
        const char* text;
        const wchar_t* expected;
    };
    // Entity names ignore case, and numbers may be decimal, with leading zeros, or hexadecimal:
    // 128512 and 1F600 are the same character, one beyond U+FFFF.
    const Case cases[] = {
        {"<a>&AMP;</a>", L"&"},
        {"<a>&#38;</a>", L"&"},
        {"<a>&#x26;</a>", L"&"},
        {"<a>&Lt;&gt;&#09;&#10;&#34;</a>", L"<>\t\n\""},
        {"<a>&#x1F600;</a>", L"\U0001F600"},
        {"<a>&#128512;</a>", L"\U0001F600"},
    };
    for (const Case& c : cases)
    {
        XMLResults r;
        XMLNode n = Parse(c.text, &r);
        EXPECT_EQ(r.error, 0) << c.text;
        EXPECT_EQ(Str(n.GetText()), wxString(c.expected)) << c.text;
    }
    XMLNode attr = Parse("<a v=\"x&#x1F600;&amp;\"/>");
    EXPECT_EQ(Str(attr.GetAttribute("v")), wxString(L"x\U0001F600&"));
}

TEST(XMLNodeParse, ErrorCodesWithPositions)
{
    struct Case
    {
        const char* text;
        int code;
        int line;
        int column;
    };
    // For entities the position is the ampersand: in "<a>x & y</a>" it is the sixth character. An
    // unclosed clear section points at its start, an unmatched end tag just after itself, and the
    // remaining cases at the character that did not fit. Code 0, surrogates, values above 10FFFF
    // and a missing semicolon are refused as entities, and so is &quot;.
    const Case cases[] = {
        {"<a>x & y</a>", kXMLErrorUnknownCharacterEntity, 1, 6},
        {"<a>\n  &#0;</a>", kXMLErrorUnknownCharacterEntity, 2, 3},
        {"<a>&#x110000;</a>", kXMLErrorUnknownCharacterEntity, 1, 4},
        {"<a>&#xD800;</a>", kXMLErrorUnknownCharacterEntity, 1, 4},
        {"<a>&#12</a>", kXMLErrorUnknownCharacterEntity, 1, 4},
        {"<a>&#;</a>", kXMLErrorUnknownCharacterEntity, 1, 4},
        {"<a>&quot;</a>", kXMLErrorUnknownCharacterEntity, 1, 4},
        {"<a v=\"&x;\"/>", kXMLErrorUnknownCharacterEntity, 1, 7},
        {"<a></a>\n</b>", kXMLErrorUnmatchedEndTag, 2, 5},
        {"</b>", kXMLErrorUnmatchedEndTag, 1, 5},
        {"<a>\n<>", kXMLErrorMissingTagName, 2, 2},
        {"<a></>", kXMLErrorMissingEndTagName, 1, 6},
        {"<a></a b>", kXMLErrorMissingEndTagName, 1, 8},
        {"<a><![CDATA[x</a>", kXMLErrorUnmatchedEndClearTag, 1, 4},
        {"<a <b>", kXMLErrorUnexpectedToken, 1, 4},
        {"<a x=>", kXMLErrorUnexpectedToken, 1, 6},
        {"<a =1>", kXMLErrorUnexpectedToken, 1, 4},
        {"<a", kXMLErrorUnexpectedToken, 1, 3},
    };
    for (const Case& c : cases)
    {
        XMLResults r;
        EXPECT_TRUE(Parse(c.text, &r).IsEmpty()) << c.text;
        EXPECT_EQ(r.error, c.code) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.column, c.column) << c.text;
    }
    XMLResults r;
    // The cast selects the overload that takes a pointer; null text has its own error code, unlike
    // an empty file.
    EXPECT_TRUE(XMLNode::ParseString(static_cast<const wxChar*>(nullptr), wxString(), &r).IsEmpty());
    EXPECT_EQ(r.error, kXMLErrorNoElements);
}

// A clear section, such as a comment, CDATA or PRE, keeps its content undecoded and splits the
// surrounding text into two.
TEST(XMLNodeParse, ClearSections)
{
    XMLResults r;
    XMLNode n = Parse("<a>x &amp; y <!-- a <b> & c --> after&amp;</a>", &r);
    EXPECT_EQ(r.error, 0);
    ASSERT_EQ(n.GetTextCount(), 2);
    EXPECT_EQ(Str(n.GetText(0)), "x &amp; y"); // text before a clear section stays undecoded
    EXPECT_EQ(Str(n.GetText(1)), "after&");
    ASSERT_EQ(n.GetClearCount(), 1);
    EXPECT_EQ(Str(n.GetClear().value), " a <b> & c ");
    EXPECT_EQ(Str(n.GetClear().openTag), "<!--");
    EXPECT_EQ(Str(n.GetClear().closeTag), "-->");
    // The first text still holds "&amp;" as five plain characters, so writing escapes its
    // ampersand once more. The second was decoded and comes out as it was read.
    EXPECT_EQ(n.ToString(), "<a>\n x &amp;amp; y\n <!-- a <b> & c -->\n after&amp;\n</a>\n");

    // The opening tag is recognised in lower case and reported as <PRE>, but the closing tag must
    // be spelled </PRE>; with </pre> the section counts as unclosed.
    n = Parse("<a><pre>raw &</PRE></a>", &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(Str(n.GetClear().value), "raw &");
    EXPECT_EQ(Str(n.GetClear().openTag), "<PRE>");
    Parse("<a><pre>raw</pre></a>", &r);
    EXPECT_EQ(r.error, kXMLErrorUnmatchedEndClearTag);

    n = Parse("<!DOCTYPE html><a><![CDATA[<x>]]></a>", &r, "a");
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(Str(n.GetClear().value), "<x>");
}

TEST(XMLNodeParse, TextsLoseSurroundingBlanks)
{
    XMLNode n = Parse("<a> \t\r\n  some text \r\n\t </a>");
    EXPECT_EQ(Str(n.GetText()), "some text");
    // The count of 1 shows that the blanks do not become texts of their own.
    EXPECT_EQ(n.GetElementCount(), 1);
}

// Parsing and releasing must not use a stack frame per level, because 200000 nested elements could
// exhaust the stack.
TEST(XMLNodeParse, DeepNestingNeedsNoDeepStack)
{
    wxString text;
    for (int i = 0; i < 200000; ++i)
        text += "<a>";
    XMLResults r;
    XMLNode root = Parse(text, &r);
    EXPECT_EQ(r.error, kXMLErrorMissingEndTag);
    XMLNode n = root;
    int depth = 0;
    while (n.GetChildNodeCount() == 1)
    {
        n = n.GetChildNode(0);
        ++depth;
    }
    // The walk starts at the outermost element, so 200000 elements give 199999 steps.
    EXPECT_EQ(depth, 199999);
    root = XMLNode(); // the tree goes away while n still holds its deepest node
    EXPECT_EQ(Str(n.GetName()), "a");

    XMLNode deep = XMLNode::CreateRoot("r");
    XMLNode at = deep;
    // Indentation grows with depth: 2000 levels already give about 4 million blanks, and 200000
    // would give 40 billion.
    for (int i = 0; i < 2000; ++i)
        at = at.AddChild("d");
    const wxString written = deep.ToString();
    EXPECT_TRUE(written.EndsWith("</d>\n</r>\n"));
    EXPECT_EQ(XMLNode::ParseString(written, wxString(), &r).ToString(), written);
    EXPECT_EQ(r.error, 0);
}

// A handle keeps its own node alive, so the child remains usable after the handle to its parent is
// gone. Copies refer to the same node and compare equal.
TEST(XMLNodeHandle, ChildOutlivesItsParent)
{
    XMLNode child;
    {
        XMLNode root = XMLNode::CreateRoot("r");
        child = root.AddChild("c");
        child.AddAttribute("k", "v");
    }
    EXPECT_EQ(Str(child.GetName()), "c");
    EXPECT_EQ(child.ToString(), "<c k=\"v\"/>\n");
    XMLNode copy = child;
    EXPECT_EQ(copy, child);
    // An empty node accepts calls and answers with nothing: a count of 0, another empty node, a
    // null text or an empty string.
    XMLNode empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetChildNodeCount(), 0);
    EXPECT_TRUE(empty.AddChild("x").IsEmpty());
    EXPECT_EQ(empty.CreateText(), nullptr);
    EXPECT_EQ(empty.ToString(), "");
}

// Each level indents by one blank. An element whose whole content is one text stays on one line;
// with mixed content every part gets its own line.
TEST(XMLNodeWrite, ExactOutput)
{
    struct Case
    {
        const char* name;
        XMLNode node;
        const char* expected;
    };
    XMLNode one = XMLNode::CreateRoot("a");
    one.AddAttribute("x", "1");
    one.AddText("t");

    XMLNode nested = XMLNode::CreateRoot("r");
    // AddChild returns the new child, so the chained call nests g inside c.
    nested.AddChild("c").AddChild("g");

    XMLNode mixed = XMLNode::CreateRoot("m");
    mixed.AddText("text");
    // An attribute with an empty name is left out when written, so b appears without any.
    mixed.AddChild("b").AddAttribute("", "skipped");
    mixed.AddClear("raw & <kept>");
    // The closing mark follows from the opening one: "<!--" is completed with "-->". Without an
    // opening mark the section becomes CDATA.
    mixed.AddClear("note", "<!--");

    XMLNode escaped = XMLNode::CreateRoot("e");
    // Tabs, line feeds, ampersands and angle brackets are escaped in attributes and texts alike,
    // but a double quote only in attributes, where it would end the value.
    escaped.AddAttribute("v", "a&b<c>d\"e\tf\ng");
    escaped.AddText("say \"hi\" & <bye>\t\n");

    const Case cases[] = {
        {"one text", one, "<a x=\"1\">t</a>\n"},
        {"empty at depth 2", nested, "<r>\n <c>\n  <g/>\n </c>\n</r>\n"},
        {"mixed", mixed, "<m>\n text\n <b/>\n <![CDATA[raw & <kept>]]>\n <!--note-->\n</m>\n"},
        {"escaped", escaped,
         "<e v=\"a&amp;b&lt;c&gt;d&#34;e&#09;f&#10;g\">say \"hi\" &amp; &lt;bye&gt;&#09;&#10;</e>\n"},
        {"declaration", Parse("<?xml version=\"1.0\"?><r><s>x</s><u/></r>"),
         "<?xml version=\"1.0\"?>\n<r>\n <s>x</s>\n <u/>\n</r>\n"},
        {"top node", Parse("<!--c--><r/>"), "<!--c-->\n<r/>\n"},
        {"bare attribute", Parse("<a b c=\"\"/>"), "<a b c=\"\"/>\n"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.node.ToString(), wxString::FromUTF8(c.expected)) << c.name;
        EXPECT_EQ(wxString(c.node.CreateText().get()), wxString::FromUTF8(c.expected)) << c.name;
    }
}

TEST(XMLNodeWrite, RepeatedNamesKeepTheirOwnSpelling)
{
    // More distinct names than are remembered, names that are prefixes of others, an empty name
    // and names beyond U+FFFF.
    const wxString names[] = {"key", "keys", "ke", "type", "value", "v", "", L"n\U0001F600", L"n\U0001F601"};
    XMLNode root = XMLNode::CreateRoot("r");
    wxString expected = "<r>\n";
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(names); ++i)
        {
            // Nine names and a step of 5 have no common factor, so each round visits every name
            // once; round 0 goes 0, 5, 1, 6, 2, 7, 3, 8, 4. The empty name is skipped as an
            // element, which leaves eight children per round. Where both attributes get the same
            // name, as for "key" at the start, both are written.
            const wxString& name = names[(i * 5 + static_cast<size_t>(round)) % std::size(names)];
            if (name.empty())
                continue;
            XMLNode child = root.AddChild(name);
            child.AddAttribute(name, "1");
            child.AddAttribute(names[i], "2");
            expected += " <" + name + " " + name + "=\"1\"" +
                        (names[i].empty() ? wxString() : " " + names[i] + "=\"2\"") + "/>\n";
        }
    expected += "</r>\n";
    EXPECT_EQ(root.ToString(), expected);
    ASSERT_GT(root.GetChildNodeCount(), 2);
    EXPECT_STREQ(root.GetChildNode(0).GetName(), names[0].wc_str());
}

// Tab and line feed survive because they are written as &#09; and &#10;.
TEST(XMLNodeWrite, AttributeValuesReadBackIntact)
{
    const wxString value = L"quote \" apostrophe ' tab \t lf \n amp & lt < gt > \U0001F600";
    XMLNode root = XMLNode::CreateRoot("r");
    root.AddAttribute("v", value);
    root.AddText(L"a \"text\" & more");
    XMLResults r;
    XMLNode back = XMLNode::ParseString(root.ToString(), wxString(), &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(Str(back.GetAttribute("v")), value);
    EXPECT_EQ(Str(back.GetText()), L"a \"text\" & more");
}

// The pieces, put together, are the text of ToString, also where entities, long names and
// indentation cross the ends of pieces.
TEST(XMLNodeWrite, TextInPiecesEqualsTheWholeText)
{
    XMLNode root = XMLNode::CreateRoot("root");
    XMLNode at = root;
    for (int i = 0; i < 3000; ++i)
    {
        // Every hundredth item first opens a new level inside the current one, so the 3000 items
        // end up 30 levels deep and the indentation varies.
        XMLNode item = (i % 100 == 0 ? at = at.AddChild("level") : at).AddChild("item");
        item.AddAttribute("key", wxString::Format("k%d & <%d>", i, i));
        // The lengths differ from item to item, and each quote grows to the five characters of
        // &#34;, so that the ends of pieces fall in many different places.
        item.AddAttribute("value", wxString('"', i % 7) + wxString('x', i % 5000));
        if (i % 3 == 0)
            item.AddText("text\t&\n");
        if (i % 11 == 0)
            item.AddClear("a <b> & c");
    }
    root.AddChild(wxString('n', 20000));
    std::vector<size_t> lengths;
    wxString joined;
    root.WriteText(
        [&](const wxChar* text, size_t length)
        {
            lengths.push_back(length);
            joined.append(text, length);
        });
    EXPECT_GT(lengths.size(), 10u);
    // No piece may be empty, so a receiver needs no check for length 0.
    EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 0u), 0);
    // A plain comparison keeps a failure from printing both very long texts.
    EXPECT_TRUE(joined == root.ToString());

    size_t calls = 0;
    // An empty node does not call the receiver at all, and a short tree arrives in one piece.
    XMLNode().WriteText([&](const wxChar*, size_t) { ++calls; });
    EXPECT_EQ(calls, 0u);
    std::vector<wxString> small;
    XMLNode::CreateRoot("r").WriteText([&](const wxChar* text, size_t length)
                                       { small.emplace_back(text, length); });
    EXPECT_EQ(small, std::vector<wxString>{"<r/>\n"});
}

// Gives each test its own temporary folder. Write stores the bytes unchanged and returns the path
// in the form that ParseFile takes.
class XMLNodeFile : public testing::Test
{
protected:
    wxString Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_folder.File(name);
        EXPECT_TRUE(testsupport::WriteFileBytes(path, bytes)) << name;
        return wxString::FromUTF8(path);
    }

    // Writes the low byte of each unit first, whatever the byte order of the machine. Characters
    // beyond U+FFFF are already two units in the input. The mark is optional, to test files with
    // and without it.
    static std::string Utf16le(const std::u16string& s, bool mark)
    {
        std::string out = mark ? "\xFF\xFE" : "";
        for (char16_t c : s)
        {
            out.push_back(char(c & 0xFF));
            out.push_back(char(c >> 8));
        }
        return out;
    }

    testsupport::TempFolder m_folder;
};

TEST_F(XMLNodeFile, EncodingsGiveTheSameTree)
{
    const std::string ascii = "<?xml version=\"1.0\"?>\r\n<list><item key=\"k\" value=\"v\"/></list>\r\n";
    // Widening each char to one unit is correct only because the text is pure ASCII.
    const std::u16string ascii16(ascii.begin(), ascii.end());
    const std::pair<const char*, std::string> files[] = {
        {"utf16.xml", Utf16le(ascii16, true)},
        {"utf16-no-mark.xml", Utf16le(ascii16, false)},
        {"ansi.xml", ascii},
        {"utf8.xml", "\xEF\xBB\xBF" + ascii},
    };
    for (const auto& [name, bytes] : files)
    {
        XMLResults r;
        XMLNode list = XMLNode::ParseFile(Write(name, bytes), "list", &r);
        EXPECT_EQ(r.error, 0) << name;
        EXPECT_EQ(list.ToString(), "<list>\n <item key=\"k\" value=\"v\"/>\n</list>\n") << name;
    }
}

TEST_F(XMLNodeFile, NonAsciiTextsPerEncoding)
{
    const wxString expected = L"\u00E4\u20AC\U0001F600";
    XMLResults r;
    // UTF-8 with its mark is UTF-8, not Windows-1252.
    XMLNode n = XMLNode::ParseFile(Write("u8.xml", "\xEF\xBB\xBF<a>\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80</a>"),
                                   wxString(), &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(Str(n.GetText()), expected);

    n = XMLNode::ParseFile(Write("u16.xml", Utf16le(u"<a>\u00E4\u20AC\U0001F600</a>", true)), wxString(), &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(Str(n.GetText()), expected);

    // Without a mark the bytes are read as Windows-1252: E4 and 80 become U+00E4 and U+20AC. The
    // code page assigns no character to 81, which passes through as U+0081.
    n = XMLNode::ParseFile(Write("cp.xml", "<a>\xE4\x80\x81</a>"), wxString(), &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(Str(n.GetText()), L"\u00E4\u20AC\u0081");

    // The sequence begun by C3 is cut off by "<", so the conversion fails and no tree is returned.
    EXPECT_TRUE(XMLNode::ParseFile(Write("bad.xml", "\xEF\xBB\xBF<a>\xC3</a>"), wxString(), &r).IsEmpty());
    EXPECT_EQ(r.error, kXMLErrorCharConversionError);
}

TEST_F(XMLNodeFile, MissingAndEmptyFiles)
{
    // Starting with values other than zero shows that ParseFile overwrites the results, also when
    // there is no file to open.
    XMLResults r{99, 9, 9};
    EXPECT_TRUE(XMLNode::ParseFile(wxString::FromUTF8(m_folder.File("none.xml")), wxString(), &r).IsEmpty());
    EXPECT_EQ(r.error, kXMLErrorFileNotFound);
    EXPECT_EQ(r.line, 0);
    EXPECT_TRUE(XMLNode::ParseFile(Write("empty.xml", ""), wxString(), &r).IsEmpty());
    EXPECT_EQ(r.error, kXMLErrorEmpty);
    XMLNode n = XMLNode::ParseFile(Write("err.xml", "<a>\r\n  <b x=></b></a>"), wxString(), &r);
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_EQ(r.error, kXMLErrorUnexpectedToken);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.column, 8);
}

TEST(XMLNodeErrorText, Table)
{
    EXPECT_EQ(XMLNode::GetErrorText(0), "No error");
    EXPECT_EQ(XMLNode::GetErrorText(1), "Error: Unmatched end tag");
    EXPECT_EQ(XMLNode::GetErrorText(13), "Error: First Tag not found");
    EXPECT_EQ(XMLNode::GetErrorText(15), "Error: unable to convert between UNICODE and MultiByte chars");
    EXPECT_EQ(XMLNode::GetErrorText(21), "Error: Base64 decode output buffer is too small");
    // 21 is the last code with a text of its own; numbers outside the table, also negative ones,
    // give "Unknown".
    EXPECT_EQ(XMLNode::GetErrorText(22), "Unknown");
    EXPECT_EQ(XMLNode::GetErrorText(-1), "Unknown");
}
} // namespace
