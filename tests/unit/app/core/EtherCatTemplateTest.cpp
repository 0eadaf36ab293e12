/*
 * Expansion of a device description template is tested from the single line up to the whole text.
 * A marker line is found, a lookup is asked for a fixed run of parameter ids, and one entry block
 * is written per mapped parameter, indented like the marker. FakeDrive stands in for the lookup
 * and records the ids it is asked for, so the tests can check both the text produced and the order
 * and extent of the queries.
 */
#include "app/core/EtherCatTemplate.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
wxArrayString Lines(std::initializer_list<const char*> lines)
{
    wxArrayString out;
    for (const char* line : lines)
        out.Add(line);
    return out;
}

// Turning the array into a vector lets EXPECT_EQ compare all lines at once and print both lists
// when they differ.
std::vector<wxString> ToVector(const wxArrayString& lines)
{
    return std::vector<wxString>(lines.begin(), lines.end());
}

// Looks the ids up in a map; ids not in it are not mapped.
struct FakeDrive
{
    std::map<uint32_t, EtherCatDatum> data;
    std::vector<uint32_t> asked;
    // The returned function captures this object by address, so the FakeDrive has to outlive it.
    // Each id is recorded before the search, which means that unmapped ids appear in the list too.
    EtherCatDatumLookup Lookup()
    {
        return [this](uint32_t id)
        {
            asked.push_back(id);
            const auto it = data.find(id);
            return it == data.end() ? EtherCatDatum() : it->second;
        };
    }
};

TEST(EtherCatTemplate, MarkerAndItsIndentation)
{
    struct Case
    {
        const char* line;
        EtherCatMarker marker;
        const char* prefix;
    };
    // The prefix is whatever stands before the marker, not just white space. An input marker takes
    // precedence over an output marker wherever it stands: in the third case it comes second, and
    // the output marker becomes part of its prefix.
    const Case cases[] = {
        {"\t\t<QzxInputEntry/>", EtherCatMarker::kInput, "\t\t"},
        {"  x <QzxOutputEntry/>", EtherCatMarker::kOutput, "  x "},
        {"<QzxOutputEntry/><QzxInputEntry/>", EtherCatMarker::kInput, "<QzxOutputEntry/>"},
        {"<QzxInputEntry/><QzxOutputEntry/>", EtherCatMarker::kInput, ""},
        {"<Entry><QzxInput/>", EtherCatMarker::kNone, ""},
        {"<qzxinputentry/>", EtherCatMarker::kNone, ""},
    };
    for (const Case& c : cases)
    {
        const EtherCatMarkerLine found = FindEtherCatMarker(c.line);
        EXPECT_EQ(found.marker, c.marker) << c.line;
        EXPECT_EQ(found.prefix, c.prefix) << c.line;
    }
}

TEST(EtherCatTemplate, EntryBlocksSkipUnmappedParametersAndTheirSubIndex)
{
    FakeDrive drive;
    // The sub-index follows from the position in the run of ids, starting at 3, and not from the
    // number of blocks written. Input id 0x20072 is at position 2 and gets 5, though 0x20071 is
    // unmapped; output id 0x20089 is at position 3 after 0x20086 and gets 6.
    drive.data[0x20070] = {"Speed", "DINT"};
    drive.data[0x20072] = {"Torque & flux", "REAL"};
    drive.data[0x20089] = {"Setpoint <1>", "UDINT"};
    wxArrayString out;
    uint32_t unknown = 0;
    ASSERT_TRUE(
        ExpandEtherCatTemplate(Lines({"<a>", " <QzxInputEntry/>", "<b>", "\t<QzxOutputEntry/>", "</a>"}),
                               drive.Lookup(), out, unknown));
    const std::vector<wxString> expected{
        "<a>",
        " <Entry>",
        " \t<Index>#x3000</Index>",
        " \t<SubIndex>3</SubIndex>",
        " \t<BitLen>32</BitLen>",
        " \t<Name>Speed</Name>",
        " \t<DataType>DINT</DataType>",
        " </Entry>",
        " <Entry>",
        " \t<Index>#x3000</Index>",
        " \t<SubIndex>5</SubIndex>",
        " \t<BitLen>32</BitLen>",
        " \t<Name>Torque &amp; flux</Name>",
        " \t<DataType>REAL</DataType>",
        " </Entry>",
        "<b>",
        "\t<Entry>",
        "\t\t<Index>#x2000</Index>",
        "\t\t<SubIndex>6</SubIndex>",
        "\t\t<BitLen>32</BitLen>",
        "\t\t<Name>Setpoint &lt;1&gt;</Name>",
        "\t\t<DataType>UDINT</DataType>",
        "\t</Entry>",
        "</a>",
    };
    EXPECT_EQ(ToVector(out), expected);
    // The input marker asks for eight ids and the output marker for four, each once and in
    // ascending order.
    EXPECT_EQ(drive.asked, (std::vector<uint32_t>{0x20070, 0x20071, 0x20072, 0x20073, 0x20074, 0x20075,
                                                  0x20076, 0x20077, 0x20086, 0x20087, 0x20088, 0x20089}));
}

TEST(EtherCatTemplate, UnknownDataTypeStopsAtItsParameter)
{
    FakeDrive drive;
    drive.data[0x20070] = {"Speed", "DINT"};
    // A datum with a name but no data type is an error, unlike an unmapped id such as 0x20071,
    // which is passed over.
    drive.data[0x20073] = {"Current", ""};
    drive.data[0x20074] = {"Voltage", "DINT"};
    wxArrayString out;
    uint32_t unknown = 0;
    EXPECT_FALSE(ExpandEtherCatTemplate(Lines({"<QzxInputEntry/>", "tail"}), drive.Lookup(), out, unknown));
    EXPECT_EQ(unknown, 0x20073u);
    // The last id asked for is the failing one, so 0x20074 is not looked up any more although it
    // is mapped.
    EXPECT_EQ(drive.asked.back(), 0x20073u);
}

TEST(EtherCatTemplate, LinesWithoutMarkersAreCopied)
{
    FakeDrive drive;
    wxArrayString out;
    uint32_t unknown = 0;
    // Copied lines are not escaped: the bare ampersand stays, whereas in parameter names it
    // becomes an entity. The last line lacks the angle brackets and therefore is no marker.
    const wxArrayString lines = Lines({"", "<x a=\"&\">", "\tQzxInputEntry"});
    ASSERT_TRUE(ExpandEtherCatTemplate(lines, drive.Lookup(), out, unknown));
    EXPECT_EQ(ToVector(out), ToVector(lines));
    EXPECT_TRUE(drive.asked.empty());
}

TEST(EtherCatTemplate, SplitsAtEveryKindOfLineEnd)
{
    // A CR directly followed by LF is one line end, but LF followed by CR is two. A line end at
    // the very end of the text starts no further empty line, and empty text gives no lines.
    EXPECT_EQ(ToVector(SplitTextLines("a\r\nb\nc\rd")), (std::vector<wxString>{"a", "b", "c", "d"}));
    EXPECT_EQ(ToVector(SplitTextLines("a\r\n\r\nb\r\n")), (std::vector<wxString>{"a", "", "b"}));
    EXPECT_EQ(ToVector(SplitTextLines("\n\r")), (std::vector<wxString>{"", ""}));
    EXPECT_TRUE(SplitTextLines("").empty());
}
} // namespace
