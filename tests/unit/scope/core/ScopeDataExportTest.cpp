/*
 * Exports small recordings through ScopeDataExport::Write and compares the whole file, decoded
 * from UTF-16LE, with the expected text. Recording builds a sample store with a display on top,
 * and ReadUtf16 turns the written file back into a wxString. The fixture pins time zone and locale
 * before a test body runs, because the first line holds the recording's date and time.
 */
#include "scope/core/ScopeDataExport.h"

#include "common.wx/base/scope/ScopeDisplayData.h"

#include "support/FileBytes.h"
#include "support/ScopedThreadLocale.h"
#include "support/TestEnvironment.h"
#include "support/ScopeTestRecording.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <vector>

namespace
{
// Slot 0 "Speed" in rpm, slot 1 free, slot 2 "Torque" without unit; samples every 20 ms from
// 2022-06-18 04:26:40 UTC.
struct Recording
{
    // raw comes first because display is built on it: members are initialised in declaration order
    // and destroyed in reverse.
    qz::ScopeRawData raw{3, 16, true};
    ScopeDisplayData display{raw};

    explicit Recording(int samples)
    {
        raw.ResetChannelIds(-1);
        raw.SetClock(scopetest::TestClock);
        display.SetChannelId(0, 11);
        // Slot 1 gets no id, so the export has to leave its column out.
        display.SetChannelId(2, 13);
        display.SetChannelInfo(0, ScopeChannelInfo("Speed", "rpm", 1, ColourValue(255, 0, 0)));
        display.SetChannelInfo(2, ScopeChannelInfo("Torque", "", 0, ColourValue(0, 0, 255)));
        // Values of the two channels in use (slots 0 and 2).
        scopetest::AddSamples(raw, samples, 0.02, 2, [](int n, int k) { return k ? -0.25 * n : n * 1.5; });
        display.Update();
    }
};

wxString ReadUtf16(const std::string& path)
{
    const std::string bytes = testsupport::ReadFileBytes(path);
    // Without the FF FE byte order mark a fixed text is returned, so the comparison fails with a
    // readable reason instead of garbled characters.
    if (bytes.size() < 2 || bytes.substr(0, 2) != "\xff\xfe")
        return "(no UTF-16LE file)";
    return wxString(bytes.data() + 2, wxMBConvUTF16LE(), bytes.size() - 2);
}

// Exports under UTC and the C locale.
class ScopeDataExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_tz.emplace("TZ", "UTC");
        tzset();
    }
    void TearDown() override
    {
        // The override has to end before tzset(), or the C library would go on with UTC.
        m_tz.reset();
        tzset();
    }

    testsupport::TempFolder folder;
    testsupport::ScopedThreadLocale locale{"C"};

private:
    std::optional<testsupport::ScopedEnv> m_tz;
};
} // namespace

TEST_F(ScopeDataExportTest, WritesDateCommentHeaderAndSamplesWithTheEntrysSeparator)
{
    // Sample n lies at n * 0.02 s with the values 1.5 * n and -0.25 * n, so n = 2 gives 0.04, 3
    // and -0.5.
    Recording rec(3);
    // The comma is deliberate: it needs quotes where the separator is a comma, but none with the
    // tab.
    rec.display.SetComment("Run 1, cold");
    struct Row
    {
        int filterIndex;
        const char* golden;
    };
    for (const Row& row : std::vector<Row>{{0, "06/18/22 04:26:40\tRun 1, cold\r\n"
                                               "Timestamp\tSpeed [rpm]\tTorque\r\n"
                                               "0.000000\t0.000000\t0.000000\r\n"
                                               "0.020000\t1.500000\t-0.250000\r\n"
                                               "0.040000\t3.000000\t-0.500000\r\n"},
                                           {1, "06/18/22 04:26:40,\"Run 1, cold\"\r\n"
                                               "Timestamp,Speed [rpm],Torque\r\n"
                                               "0.000000,0.000000,0.000000\r\n"
                                               "0.020000,1.500000,-0.250000\r\n"
                                               "0.040000,3.000000,-0.500000\r\n"},
                                           {2, "06/18/22 04:26:40,\"Run 1, cold\"\r\n"
                                               "Timestamp,Speed [rpm],Torque\r\n"
                                               "0.000000,0.000000,0.000000\r\n"
                                               "0.020000,1.500000,-0.250000\r\n"
                                               "0.040000,3.000000,-0.500000\r\n"}})
    {
        const std::string path = folder.File("export" + std::to_string(row.filterIndex) + ".csv");
        ASSERT_TRUE(ScopeDataExport::Write(rec.display, path, row.filterIndex));
        EXPECT_EQ(ReadUtf16(path), wxString::FromUTF8(row.golden)) << "entry " << row.filterIndex;
    }
}

TEST_F(ScopeDataExportTest, WithoutSamplesTheFirstLineHoldsOnlyTheComment)
{
    // With no first sample there is no date, and no separator may be left in front of the comment.
    Recording rec(0);
    rec.display.SetComment("empty");
    const std::string path = folder.File("empty.txt");
    ASSERT_TRUE(ScopeDataExport::Write(rec.display, path, 2));
    EXPECT_EQ(ReadUtf16(path), "empty\r\nTimestamp,Speed [rpm],Torque\r\n");
}

TEST_F(ScopeDataExportTest, AnUnwritableTargetIsReported)
{
    Recording rec(2);
    // The parent folders do not exist, so the file can't be created.
    EXPECT_FALSE(ScopeDataExport::Write(rec.display, folder.File("missing/folder/data.csv"), 0));
    EXPECT_EQ(ScopeDataExport::Separator(0), "\t");
    EXPECT_EQ(ScopeDataExport::Separator(2), ",");
}
