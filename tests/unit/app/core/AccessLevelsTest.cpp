#include "app/core/AccessLevels.h"

#include "support/WxStringPrinter.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<wxFileConfig> ConfigWith(const wxString& text)
{
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

// The start-up's rule: the default, replaced by a stored level that may be set.
int RestoredLevel(wxConfigBase& config)
{
    int level = kDefaultAccessLevel;
    if (const std::optional<int> stored = ReadStoredAccessLevel(config);
        stored && IsSettableAccessLevel(*stored))
        level = *stored;
    return level;
}

const FileExtensions kExtensions{"inv", "invmot", "invscope", "invdownload"};
} // namespace

TEST(AccessLevelRules, StoredLevelsOutsideTwoToFiveLeaveTheDefault)
{
    struct Case
    {
        const char* stored;
        int level;
        bool download;
    };
    const Case cases[] = {
        {"0", 2, false},   {"1", 2, false}, {"6", 2, false},          {"-3", 2, false},
        {"abc", 2, false}, {"", 2, false},  {"2", 2, false},          {"3", 3, true},
        {"4", 4, true},    {"5", 5, true},  {"4294967300", 2, false},
    };
    for (const Case& c : cases)
    {
        auto config = ConfigWith(wxString("[LastRun/App]\nAccessLevel=") + c.stored + "\n");
        const int level = RestoredLevel(*config);
        EXPECT_EQ(level, c.level) << c.stored;
        EXPECT_EQ(OffersDownloadFiles(level), c.download) << c.stored;
        EXPECT_EQ(AllFilesFilter(kExtensions, level).EndsWith(";*.invdownload"), c.download) << c.stored;
    }
    auto empty = ConfigWith("");
    EXPECT_FALSE(ReadStoredAccessLevel(*empty));
    EXPECT_EQ(RestoredLevel(*empty), kDefaultAccessLevel);
}

TEST(AccessLevelRules, FilterHasThreeOrFourParts)
{
    EXPECT_EQ(AllFilesFilter(kExtensions, 2), "*.inv;*.invmot;*.invscope");
    EXPECT_EQ(AllFilesFilter(kExtensions, 3), "*.inv;*.invmot;*.invscope;*.invdownload");
    EXPECT_EQ(AllFilesFilter(kExtensions, 5), "*.inv;*.invmot;*.invscope;*.invdownload");
    EXPECT_FALSE(IsSettableAccessLevel(5, 4)) << "the maximum bounds the level";
    EXPECT_TRUE(IsSettableAccessLevel(kMaxAccessLevel));
}

TEST(AccessLevelRules, WriteAndReadBackKeepTheConfigurationPath)
{
    auto config = ConfigWith("");
    config->SetPath("/Somewhere/Else");
    WriteStoredAccessLevel(*config, 4);
    EXPECT_EQ(config->GetPath(), "/Somewhere/Else");
    EXPECT_EQ(config->Read("/LastRun/App/AccessLevel", 0L), 4);
    EXPECT_EQ(ReadStoredAccessLevel(*config), 4);
    EXPECT_EQ(config->GetPath(), "/Somewhere/Else");
}
