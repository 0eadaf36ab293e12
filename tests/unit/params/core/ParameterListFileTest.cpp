// The reader of parameter-list import files: where the data start, which lines are rows, the
// refused files and the encodings.
#include "params/core/ParameterListFile.h"

#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
wxString Fixture(const char* name)
{
    return wxString(testsupport::TestDataDir()) + "/params/import/" + name;
}

// The part of a row that the tests compare: its line in the file, the index text as read and one
// column, enough to tell which lines became rows.
struct RowSummary
{
    size_t line;
    wxString index;
    wxString name; // column 7, "def_name"
    bool operator==(const RowSummary& other) const
    {
        return line == other.line && index == other.index && name == other.name;
    }
};

// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages;
// without it a mismatch would print raw bytes.
void PrintTo(const RowSummary& row, std::ostream* out)
{
    *out << row.line << ":" << row.index.utf8_string() << ":" << row.name.utf8_string();
}

std::vector<RowSummary> Summaries(const ParameterListFile& file)
{
    std::vector<RowSummary> rows;
    for (const ParameterListRow& row : file.GetRows())
    {
        EXPECT_EQ(ParameterListFile::kColumnCount, row.columns.size());
        // The check above does not end the function when it fails, so the size is tested again
        // before column 6 is read.
        rows.push_back({row.line, row.index, row.columns.size() > 6 ? row.columns[6] : wxString()});
    }
    return rows;
}
} // namespace

TEST(ParameterListFile, DataStartAtIndexZeroAndTakeEveryFullLineAfter)
{
    ParameterListFile file;
    ASSERT_EQ(ParameterListFile::Outcome::kOk, file.Read(Fixture("paraconfig.csv")));
    // Before "0" nothing counts; 13-field lines and empty indices are passed over; bad indices
    // stay rows for the importer to report; fields beyond the fourteenth are dropped.
    const std::vector<RowSummary> expected = {
        {4, "0", "Zero"},      {5, "3", "Three"},          {8, "70000", "Too big"},
        {9, "abc", "Letters"}, {10, "77", "Quoted; name"},
    };
    // Rows keep their line number in the file, so the jump from 5 to 8 shows the two lines passed
    // over.
    EXPECT_EQ(expected, Summaries(file));
    const ParameterListRow& last = file.GetRows().back();
    // This row has a semicolon inside its quoted name. If that split the field, the later columns
    // would move by one, which these two checks would show.
    EXPECT_EQ("Seven", last.columns[7]);
    EXPECT_EQ("2", last.columns[12]);
}

TEST(ParameterListFile, ShortFirstLineSkipsTheHeaderTest)
{
    ParameterListFile file;
    ASSERT_EQ(ParameterListFile::Outcome::kOk, file.Read(Fixture("short-first.csv")));
    // The rows begin at the line with index 0 here too, although the first line was too short for
    // the header test.
    const std::vector<RowSummary> expected = {{3, "0", "Zero"}, {4, "2", "Two"}};
    EXPECT_EQ(expected, Summaries(file));
}

TEST(ParameterListFile, RefusedFilesGiveTheirOutcomeAndNoRows)
{
    const struct
    {
        const char* name;
        ParameterListFile::Outcome outcome;
    } cases[] = {
        {"no-plk.csv", ParameterListFile::Outcome::kInvalidFormat},
        // A full first line that is already data still needs "PLK".
        {"zero-first.csv", ParameterListFile::Outcome::kInvalidFormat},
        {"no-start.csv", ParameterListFile::Outcome::kNoDataStart},
        {"empty.csv", ParameterListFile::Outcome::kNoDataStart},
        {"missing.csv", ParameterListFile::Outcome::kCannotOpen},
    };
    for (const auto& c : cases)
    {
        ParameterListFile file;
        EXPECT_EQ(c.outcome, file.Read(Fixture(c.name))) << c.name;
        EXPECT_TRUE(file.GetRows().empty()) << c.name;
    }
}

TEST(ParameterListFile, Windows1252AndUtf8FilesReadTheSameTexts)
{
    for (const char* name : {"cp1252.csv", "utf8-bom.csv"})
    {
        ParameterListFile file;
        ASSERT_EQ(ParameterListFile::Outcome::kOk, file.Read(Fixture(name))) << name;
        // Stops the test before element 0 of an empty list is read.
        ASSERT_EQ(1u, file.GetRows().size()) << name;
        const ParameterListRow& row = file.GetRows()[0];
        // The ö is the byte 0xF6 in Windows-1252 but 0xC3 0xB6 in UTF-8, so decoding with the
        // wrong one would change this text.
        EXPECT_EQ(wxString::FromUTF8("Drehzahl Größe"), row.columns[6]) << name;
        EXPECT_EQ(wxString::FromUTF8("Überlast"), row.columns[7]) << name;
        EXPECT_EQ(wxString::FromUTF8("°C"), row.columns[8]) << name;
    }
}

TEST(ParameterListFile, IndexIsADecimalNumberUpTo65535)
{
    // Digits alone count: a sign, a leading space or 0x is refused, while leading zeros are fine.
    // The 20-digit number does not fit into 64 bits and must be refused, not wrapped into the
    // valid range.
    const struct
    {
        const char* text;
        bool ok;
        uint32_t index;
    } cases[] = {
        {"0", true, 0},      {"480", true, 480},  {"65535", true, 65535}, {"000012", true, 12},
        {"65536", false, 0}, {"70000", false, 0}, {"abc", false, 0},      {"-1", false, 0},
        {"0x10", false, 0},  {" 5", false, 0},    {"", false, 0},         {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases)
    {
        // 77 is no expected value, so a success that leaves the output unwritten would show. After
        // a refusal the output is not looked at.
        uint32_t index = 77;
        EXPECT_EQ(c.ok, ParameterListFile::ParseIndex(c.text, index)) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(c.index, index) << c.text;
        }
    }
}
