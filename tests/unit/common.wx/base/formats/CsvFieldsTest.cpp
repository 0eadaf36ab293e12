#include "common.wx/base/formats/CsvFields.h"
#include "common.wx/base/formats/CsvLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<wxString> Split(const wxString& line, const wxString& separator = ",")
{
    wxArrayString fields;
    SplitCsvLine(line, fields, separator, "\"");
    return std::vector<wxString>(fields.begin(), fields.end());
}

using Fields = std::vector<wxString>;
} // namespace

TEST(CsvFields, SplitCases)
{
    const struct
    {
        wxString line;
        Fields fields;
    } cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"a"}}, // a separator first is taken for the end of a previous field
        {",,a", {"", "a"}},
        {" x , y ", {"x", " y"}}, // only the first field loses its leading blanks
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"he said \"\"hi\"\"\",x", {"he said \"hi\"", "x"}},
        {"a,\"b,c", {"a", ""}}, // an unclosed quote empties the field and ends the line
        {"a,b\"c,d", {"a", ""}},
        {"\\12,abc", {"12", "abc"}},
        {"a\\nb,a\\tb", {"a\nb", "a\tb"}},
        {"\"\",\"", {"", ""}},
        {"a,b\r", {"a", "b"}},
        {wxString(wxUniChar(0xFEFF)) + "a,b", {"a", "b"}},
        {wxString(wxUniChar(0xFFFE)) + "a,b", {"a", "b"}},
        {"", {}},
        {"\n\r a", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line), c.fields) << c.line;
}

TEST(CsvFields, SplitWithAnEmptySeparatorDetectsOne)
{
    EXPECT_EQ(Split("a;b", ""), (Fields{"a", "b"}));
    EXPECT_EQ(Split("a\tb,c", ""), (Fields{"a", "b,c"}));
    // Without any separator the whole line is one field.
    EXPECT_EQ(Split("  \"a b\"  ", ""), (Fields{"a b"}));
    EXPECT_EQ(Split("plain text", ""), (Fields{"plain text"}));
}

TEST(CsvFields, DetectSeparator)
{
    const struct
    {
        wxString line;
        wxString separator;
    } cases[] = {
        {"a,b", ","},           {"a;b", ";"},       {"a\tb", "\t"}, {"abc", ""},
        {"\"a,b\";c", ";"},     // exactly one of the three decides, whatever the quotes hold
        {"\"a;b\",c;d", ","},   // the comma after the first quoted field
        {"x; \"a,b\"", ";"},    // the character before the first quote, blanks passed over
        {"\"a,b\"  ;c,d", ";"}, // after the closing quote, blanks passed over
        {"\"x\" y,z;w", ";"},   // search ended by y: semicolon before comma
        {"a,b;c", ";"},         {"a,b;c\td", "\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectCsvSeparator(c.line, "\""), c.separator) << c.line;
}

TEST(CsvFields, EscapeAndQuoteForWriting)
{
    const wxString q = "\"";
    const struct
    {
        wxString text;
        wxString written;
    } cases[] = {
        {"1,5", "1,5"}, // the comma is not special with ";" as separator
        {"a\"b", "\"a\"\"b\""}, {"it's", "\"it's\""}, {"a;b", "\"a;b\""},
        {"a\nb", "\"a\nb\""},   {"a\tb", "a\\tb"},    {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteCsvField(EscapeCsvField(q, c.text), ";", q), c.written) << c.text;

    EXPECT_EQ(UnescapeCsvField(q, "\\x\\ny\\t\"\""), "x\ny\t\"");
    EXPECT_TRUE(IsAsciiLetter('a') && IsAsciiLetter('Z'));
    EXPECT_FALSE(IsAsciiLetter('1') || IsAsciiLetter(wxUniChar(0xE4)) || IsAsciiLetter('_'));
}

TEST(CsvFields, FormatLineQuotesWithTheDefaults)
{
    wxArrayString fields;
    for (const char* f : {"a", "b,c", "d\"e", "", "x\ty"})
        fields.Add(f);
    EXPECT_EQ(FormatCsvLine(fields), "a,\"b,c\",\"d\"\"e\",,x\\ty");
    EXPECT_EQ(Split(FormatCsvLine(fields)), (Fields{"a", "b,c", "d\"e", "", "x\ty"}));
}

TEST(CsvFields, LineDetectsItsSeparator)
{
    const CsvLine line("1;\"2,5\";x", "", "\"");
    EXPECT_EQ(line.GetSeparator(), ";");
    const wxArrayString fields = line.GetFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], "2,5");
}
