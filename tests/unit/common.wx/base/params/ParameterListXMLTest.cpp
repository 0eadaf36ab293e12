/*
 * Writes parameter object vectors as XML and reads them back, comparing exact text on the way out
 * and property values on the way in. Nearly all output goes through one helper that writes both to
 * a node tree and straight to a stream, so each such test also checks that the two writers agree.
 * The reading tests parse small documents and fix what happens with odd ids, missing lists,
 * existing objects and objects a subclass refuses. The last test makes the round trip under a
 * decimal comma, which must not reach the XML.
 */
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/params/ParameterObjectVectorXMLStreamWriter.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"

#include "common.wx/base/formats/XMLStreamWriter.h"

#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"

#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace
{
using qzx::ParameterIdList;
using qzx::ParameterObjectVector;

wxString Streamed(const ParameterObjectVector& v, const ParameterIdList* ids)
{
    wxString text;
    // The writer hands over its text in pieces, so the sink has to append. The lambda refers to
    // the local text, which is declared first and therefore outlives the writer.
    XMLStreamWriter out([&text](const wxChar* piece, size_t length) { text.append(piece, length); });
    out.StartElement("doc");
    EXPECT_TRUE(qzx::WriteParameterObjectVectorXML(out, v, ids));
    // The doc element is still open at this point; the text is complete only after Finish, so it
    // must come before the return.
    out.Finish();
    return text;
}

// The list written into a tree; written straight to a stream it must give the same text.
wxString Written(const ParameterObjectVector& v, const ParameterIdList* ids = nullptr)
{
    // The root has the same name as the element opened in Streamed, otherwise the two texts could
    // not be equal. A null id list writes all objects.
    XMLNode root = XMLNode::CreateRoot("doc");
    EXPECT_TRUE(qzx::WriteParameterObjectVectorXML(root, v, ids));
    const wxString text = root.ToString();
    EXPECT_EQ(Streamed(v, ids), text);
    return text;
}

TEST(ParameterListXML, WriterOutput)
{
    ParameterObjectVector v;
    // 131073 is 0x20001, written as eight hex digits: "#00020001". The id -1 appears as its 32-bit
    // pattern, "#ffffffff", and its object, having no properties, gets no property-map element.
    v.CreateAndSetProperty(131073, "value", wxVariant(0.5), SetMode::AssignOrAdd);
    v.SetProperty(131073, "unit", wxVariant(wxString("V")), SetMode::AssignOrAdd);
    v.CreateObject(-1);
    EXPECT_EQ(Written(v), "<doc>\n"
                          " <parameterlist>\n"
                          "  <parameter id=\"#00020001\">\n"
                          "   <property-map>\n"
                          "    <property key=\"value\" type=\"double\" value=\"0.5\"/>\n"
                          "    <property key=\"unit\" type=\"string\" value=\"V\"/>\n"
                          "   </property-map>\n"
                          "  </parameter>\n"
                          "  <parameter id=\"#ffffffff\"/>\n"
                          " </parameterlist>\n"
                          "</doc>\n");

    // An empty vector still writes its list element, which the reader needs in order to succeed.
    ParameterObjectVector empty;
    EXPECT_EQ(Written(empty), "<doc>\n <parameterlist/>\n</doc>\n");
}

TEST(ParameterListXML, AwkwardTextsAndKindsAreWrittenAlikeToTreeAndStream)
{
    ParameterObjectVector v;
    // Markup characters, quotes, a tab and a line break occur in both key and value. The last
    // character lies beyond 16 bits and takes two units where wchar_t is that small.
    v.CreateAndSetProperty(1, L"a&b<c>\"d\"\te\nf", wxVariant(wxString(L"x & <y> \"z\"\t\n\u00E4\U0001F600")),
                           SetMode::AssignOrAdd);
    v.SetProperty(1, "empty", wxVariant(wxString()), SetMode::AssignOrAdd);
    // The explicit length of 12 (6 + 1 + 5) keeps the embedded zero in the string; the written
    // value ends before that zero.
    v.SetProperty(1, "cut", wxVariant(wxString(L"before\0after", 12)), SetMode::AssignOrAdd);
    v.SetProperty(1, "list", wxVariant(wxArrayString{2, std::array<const char*, 2>{"p", "q"}.data()}),
                  SetMode::AssignOrAdd);
    v.SetProperty(1, "big", wxVariant(1e300), SetMode::AssignOrAdd);
    v.CreateObject(2);
    v.CreateAndSetProperty(3, "n", MakeLongVariant(-2147483647 - 1), SetMode::AssignOrAdd);
    const wxString text = Written(v);
    // Tab and line break must be written as character references, since an XML parser turns raw
    // ones in an attribute into spaces.
    EXPECT_NE(text.Find(L"key=\"a&amp;b&lt;c&gt;&#34;d&#34;&#09;e&#10;f\""), wxNOT_FOUND);
    EXPECT_NE(text.Find(L"value=\"before\""), wxNOT_FOUND);
    const ParameterIdList some{3, 2};
    // The result is not needed: Written itself compares tree and stream, here with an id list.
    Written(v, &some);
}

TEST(ParameterListXML, IdListSelectsButKeepsVectorOrder)
{
    ParameterObjectVector v;
    for (int32_t id : {5, 6, 7})
        v.CreateObject(id);
    // Ids that are not in the vector are no error; the list just comes out empty.
    const ParameterIdList none{1, 2};
    EXPECT_EQ(Written(v, &none), "<doc>\n <parameterlist/>\n</doc>\n");
    // The order 7, 5 has no effect on the output, as the ids only filter the vector's own
    // sequence.
    const ParameterIdList some{7, 5};
    EXPECT_EQ(Written(v, &some), "<doc>\n"
                                 " <parameterlist>\n"
                                 "  <parameter id=\"#00000005\"/>\n"
                                 "  <parameter id=\"#00000007\"/>\n"
                                 " </parameterlist>\n"
                                 "</doc>\n");
}

TEST(ParameterListXML, IdForms)
{
    struct Case
    {
        const char* id;
        bool ok;
        int32_t expected;
    };
    // The "#" is required; what follows is read as hex up to the first character that does not
    // fit. So "#1Az" gives 1 * 16 + 10 = 26, and "#" or "#xyz" gives 0 without an error. A leading
    // space, a sign and a 0x prefix are accepted.
    const Case cases[] = {
        {"#1A", true, 26},  {"#1a", true, 26},  {"#0X1a", true, 26},
        {"#xyz", true, 0},  {"# -1", true, -1}, {"#00020001", true, 131073},
        {"#1Az", true, 26}, {"#", true, 0},     {"1A", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases)
    {
        const wxString text =
            wxString::Format("<d><parameterlist><parameter id=\"%s\"/></parameterlist></d>", c.id);
        ParameterObjectVector v;
        EXPECT_EQ(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(text), v), c.ok) << c.id;
        EXPECT_EQ(v.GetCount(), c.ok ? 1u : 0u) << c.id;
        // A refused id creates no object, so there is no index 0 to ask for.
        if (c.ok)
        {
            EXPECT_EQ(v.GetIdAt(0), c.expected) << c.id;
        }
    }
}

TEST(ParameterListXML, ReadingStopsAtABadIdAndKeepsWhatCameBefore)
{
    // The second parameter has no id, which ends the reading with false: object 1 stays and object
    // 3 is never reached. The mixed-case list name shows that case does not matter there.
    const wxString text =
        L"<d><ParameterList>"
        L"<parameter id=\"#1\"><property-map><property key=\"n\" type=\"long\" value=\"1\"/>"
        L"</property-map></parameter>"
        L"<parameter/>"
        L"<parameter id=\"#3\"/>"
        L"</ParameterList></d>";
    ParameterObjectVector v;
    EXPECT_FALSE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(text), v));
    EXPECT_EQ(v.GetCount(), 1u);
    EXPECT_EQ(v.GetLong(1, "n", 0), 1);

    ParameterObjectVector none;
    // A missing list is a failure, an empty one is not.
    EXPECT_FALSE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(L"<d><other/></d>"), none));
    EXPECT_TRUE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(L"<d><PARAMETERLIST/></d>"), none));
}

TEST(ParameterListXML, TypeAndValueOnTheParameter)
{
    // A type and value on the parameter element itself become its "value" property. An entry of
    // the same key in the property map wins, so object 8 ends with 8. Without a type the value is
    // ignored, and an unknown type still creates the property, but with the kind "null".
    const wxString text = L"<d><parameterlist>"
                          L"<parameter id=\"#7\" type=\"long\" value=\"7\"/>"
                          L"<parameter id=\"#8\" type=\"long\" value=\"7\"><property-map>"
                          L"<property key=\"value\" type=\"long\" value=\"8\"/></property-map></parameter>"
                          L"<parameter id=\"#9\" value=\"7\"/>"
                          L"<parameter id=\"#a\" type=\"nonsense\" value=\"7\"/>"
                          L"</parameterlist></d>";
    ParameterObjectVector v;
    EXPECT_TRUE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(text), v));
    EXPECT_EQ(v.GetProperties(7).GetTypeName("value"), "long");
    EXPECT_EQ(v.GetLong(7, "value", 0), 7);
    EXPECT_EQ(v.GetLong(8, "value", 0), 8);
    EXPECT_FALSE(v.HasProperty(9, "value"));
    EXPECT_TRUE(v.HasProperty(10, "value"));
    EXPECT_EQ(v.GetProperties(10).GetTypeName("value"), "null");
}

TEST(ParameterListXML, PresentObjectsAreFilledFurther)
{
    ParameterObjectVector v;
    v.CreateAndSetProperty(1, "label", wxVariant(wxString("old")), SetMode::AssignOrAdd);
    v.SetProperty(1, "value", wxVariant(1.0), SetMode::AssignOrAdd);
    // Reading merges into object 1 instead of replacing it. The refused "value" neither fails the
    // call nor stops the loop, as "unit" after it is still added.
    const wxString text = L"<d><parameterlist><parameter id=\"#1\"><property-map>"
                          L"<property key=\"label\" type=\"string\" value=\"new\"/>"
                          L"<property key=\"value\" type=\"long\" value=\"2\"/>"
                          L"<property key=\"unit\" type=\"string\" value=\"A\"/>"
                          L"</property-map></parameter></parameterlist></d>";
    EXPECT_TRUE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(text), v));
    EXPECT_EQ(v.GetCount(), 1u);
    EXPECT_EQ(v.GetString(1, "label", ""), "new");
    EXPECT_EQ(v.GetDouble(1, "value", 0), 1.0); // another kind, not convertible: kept
    EXPECT_EQ(v.GetString(1, "unit", ""), "A");
}

// A vector that makes no objects with odd ids.
class EvenOnlyVector : public ParameterObjectVector
{
public:
    // The remainder of a negative odd id is -1, so comparing with 0 refuses those too. The base
    // class is called only for even ids.
    bool CreateObject(int32_t id, qzx::ParameterObjectObserver* observer) override
    {
        return id % 2 == 0 && ParameterObjectVector::CreateObject(id, observer);
    }
};

TEST(ParameterListXML, ObjectsASubclassRefusesAreSkipped)
{
    const wxString text =
        L"<d><parameterlist>"
        L"<parameter id=\"#1\"><property-map><property key=\"n\" type=\"long\" value=\"1\"/>"
        L"</property-map></parameter>"
        L"<parameter id=\"#2\"><property-map><property key=\"n\" type=\"long\" value=\"2\"/>"
        L"</property-map></parameter>"
        L"</parameterlist></d>";
    EvenOnlyVector v;
    // Unlike a bad id, a refused object is no error: reading goes on with the next parameter and
    // returns true.
    EXPECT_TRUE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(text), v));
    EXPECT_EQ(v.GetCount(), 1u);
    EXPECT_EQ(v.GetLong(2, "n", 0), 2);
    // Asking for the properties of an object that does not exist gives an empty set.
    EXPECT_EQ(v.GetProperties(1).GetCount(), 0u);
}

TEST(ParameterListXML, RoundTripUnderDecimalComma)
{
    // The optional lets the locale end in the middle of the test, after writing and reading but
    // before the values are compared.
    std::optional<testsupport::ScopedThreadLocale> german;
    german.emplace("de_DE.UTF-8");
    ASSERT_TRUE(german->IsOk());
    EXPECT_EQ(wxString::Format("%.1f", 0.5), "0,5"); // the thread really uses a decimal comma

    ParameterObjectVector v;
    v.CreateAndSetProperty(0x20001, "value", wxVariant(0.5), SetMode::AssignOrAdd);
    // Has fourteen significant digits, and all of them must survive, because it is compared for
    // exact equality below.
    v.SetProperty(0x20001, "limit_hi", wxVariant(1234.5678901234), SetMode::AssignOrAdd);
    v.SetProperty(0x20001, "limit_lo", wxVariant(-1e-300), SetMode::AssignOrAdd);
    v.SetProperty(0x20001, "missing", wxVariant(std::nan("")), SetMode::AssignOrAdd);
    // The largest 32-bit unsigned value does not fit a signed 32-bit long, so it needs its own
    // kind to come back unchanged.
    v.SetProperty(0x20001, "count", MakeULongVariant(4294967295u), SetMode::AssignOrAdd);
    v.SetProperty(0x20001, "flag", wxVariant(true), SetMode::AssignOrAdd);
    v.SetProperty(0x20001, "label", wxVariant(wxString(L"Drehzahl \u00E4 \"1,5\"")), SetMode::AssignOrAdd);
    v.CreateAndSetProperty(-2, "offset", MakeLongVariant(-7), SetMode::AssignOrAdd);
    const wxString text = Written(v);
    EXPECT_NE(text.Find("value=\"0.5\""), wxNOT_FOUND);
    EXPECT_EQ(wxString::Format("%.1f", 0.5), "0,5"); // the writer gave the locale back

    ParameterObjectVector back;
    EXPECT_TRUE(qzx::ReadParameterObjectVectorXML(XMLNode::ParseString(text), back));
    german.reset();

    EXPECT_EQ(back.GetDouble(0x20001, "value", 0), 0.5);
    EXPECT_EQ(back.GetDouble(0x20001, "limit_hi", 0), 1234.5678901234);
    EXPECT_EQ(back.GetDouble(0x20001, "limit_lo", 0), -1e-300);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(back.GetDouble(0x20001, "missing", 0)));
    EXPECT_EQ(back.GetULong(0x20001, "count", 0), 4294967295u);
    EXPECT_TRUE(back.GetProperties(0x20001).GetBool("flag"));
    EXPECT_EQ(back.GetString(0x20001, "label", ""), wxString(L"Drehzahl \u00E4 \"1,5\""));
    EXPECT_EQ(back.GetLong(-2, "offset", 0), -7);
    // This second writing runs without the German locale, so equal texts show that the output does
    // not depend on it and that the order of objects and properties survived.
    EXPECT_EQ(Written(back), text);
}
} // namespace
