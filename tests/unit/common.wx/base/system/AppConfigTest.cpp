#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/AtomicFileConfig.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dir.h>

#include <cstdlib>
#include <sys/stat.h>

using testsupport::ReadFileBytes;

namespace
{
class AppConfigTest : public testing::Test
{
protected:
    void SetUp() override { qzx::SetAppConfigNames("DrevanTest", "Vendor"); }
    void TearDown() override
    {
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }
};
} // namespace

TEST_F(AppConfigTest, LivesInTheXdgConfigFolderUnderTheBrandName)
{
    const char* home = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(qzx::GetAppConfigName(), "DrevanTest");
    EXPECT_EQ(qzx::GetAppConfigFilePath(), wxString(home) + "/DrevanTest/DrevanTest.conf");
}

TEST_F(AppConfigTest, WrittenSettingsAreReadBackExactly)
{
    wxConfigBase* config = qzx::GetAppConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(qzx::GetAppConfig(), config); // one object per run
    config->SetPath("/LastRun/App");
    config->Write("AccessLevel", 3L);
    config->Write("FilePath", "$HOME/files/a b.bin");
    config->SetPath("/LastRun/WndMainFrame");
    config->Write("ParameterId 2", 2.5);
    ASSERT_TRUE(config->Flush());

    const std::string path(qzx::GetAppConfigFilePath().utf8_str());
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("[LastRun/App]"), std::string::npos) << text;
    EXPECT_NE(text.find("AccessLevel=3"), std::string::npos) << text;
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0002, 0u); // never world-writable

    qzx::CreateAppConfig(); // a new run reads the file
    config = qzx::GetAppConfig();
    long level = 0;
    wxString file;
    double id = 0;
    EXPECT_TRUE(config->Read("/LastRun/App/AccessLevel", &level));
    EXPECT_TRUE(config->Read("/LastRun/App/FilePath", &file));
    EXPECT_TRUE(config->Read("/LastRun/WndMainFrame/ParameterId 2", &id));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(file, "$HOME/files/a b.bin"); // no environment variable is expanded
    EXPECT_EQ(id, 2.5);
    wxArrayString names;
    wxDir::GetAllFiles(wxString(path).BeforeLast('/'), &names, "", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(names.size(), 1u); // no temporary file stays behind
}

TEST_F(AppConfigTest, UnchangedSettingsAreNotWritten)
{
    qzx::SetAppConfigNames("DrevanUnchanged", "");
    const wxString path = qzx::GetAppConfigFilePath();
    {
        qzx::AtomicFileConfig config(path);
        long value = 0;
        config.Read("/x/y", &value);
    }
    EXPECT_FALSE(wxFileExists(path));
}
