/*
 * Checks how settings are stored: where the file lies, that values survive a write and a new read,
 * and when the file must be left as it is. The first tests use the process-wide configuration
 * object, whose names the fixture sets before and clears after each test. The others build an
 * AtomicFileConfig on a path of their own, and Flush or the destructor stores what was changed.
 * They then compare the file on disk and the messages given to the problem handler. The inner
 * blocks around a config exist to run its destructor before the file is looked at.
 */
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/AtomicFileConfig.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dir.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using testsupport::ReadFileBytes;

namespace
{
class AppConfigTest : public testing::Test
{
protected:
    void SetUp() override { qzx::SetAppConfigNames("DrevanTest", "Vendor"); }
    void TearDown() override
    {
        // Set(nullptr) detaches the current object and returns it, so it has to be deleted here; a
        // null result does no harm. The next test then starts without this one's settings in
        // memory.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }
};
} // namespace

TEST_F(AppConfigTest, LivesInTheXdgConfigFolderUnderTheBrandName)
{
    const char* home = std::getenv("XDG_CONFIG_HOME");
    // The environment must supply the folder. The test stops here otherwise, since no expected
    // path can be built from a null pointer.
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(qzx::GetAppConfigName(), "DrevanTest");
    // The first name serves as both folder and file name; the second one, "Vendor", does not
    // appear in the path.
    EXPECT_EQ(qzx::GetAppConfigFilePath(), wxString(home) + "/DrevanTest/DrevanTest.conf");
}

TEST_F(AppConfigTest, WrittenSettingsAreReadBackExactly)
{
    wxConfigBase* config = qzx::GetAppConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(qzx::GetAppConfig(), config); // one object per run
    // The keys that follow are relative to this path, so AccessLevel becomes
    // /LastRun/App/AccessLevel, the full key used for reading below.
    config->SetPath("/LastRun/App");
    config->Write("AccessLevel", 3L);
    config->Write("FilePath", "$HOME/files/a b.bin");
    config->SetPath("/LastRun/WndMainFrame");
    config->Write("ParameterId 2", 2.5);
    // The object stays alive while the file is examined, so the settings have to reach the disk
    // here and not in the destructor.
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
    // The start values differ from the stored ones, so a read that leaves its variable untouched
    // is noticed.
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
    // Hidden files are listed too, so a leftover whose name begins with a dot would count. The one
    // file expected is the settings file itself.
    wxDir::GetAllFiles(wxString(path).BeforeLast('/'), &names, "", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(names.size(), 1u); // no temporary file stays behind
}

TEST_F(AppConfigTest, UnchangedSettingsAreNotWritten)
{
    // No other test here writes under this name, so a file found at the path would come from the
    // block below.
    qzx::SetAppConfigNames("DrevanUnchanged", "");
    const wxString path = qzx::GetAppConfigFilePath();
    {
        qzx::AtomicFileConfig config(path);
        long value = 0;
        // Asking for a missing entry must not count as a change, so the destructor at the end of
        // this block has nothing to store.
        config.Read("/x/y", &value);
    }
    EXPECT_FALSE(wxFileExists(path));
}

TEST_F(AppConfigTest, AFileNotReadWholeKeepsItsOtherLinesAndIsNeverWritten)
{
    testsupport::TempFolder folder;
    struct Case
    {
        const char* name;
        // A std::string with its own length, since some contents hold zero bytes that would end a
        // C string.
        std::string bytes;
        const char* cause;
    };
    // Valid lines that stand after the damage, or before it in the second case, to show that they
    // are still read.
    const std::string rest = "[LastRun/App]\nAccessLevel=4\n";
    // Lines are counted from 1: B= is the third line of the first case, and in the second the
    // zeros follow the two lines of rest. C3 needs a continuation byte, which 28 is not. F0 8C 8B
    // AD spells U+C2ED in four bytes where three are enough. F4 90 80 80 gives 0x110000, one past
    // the last code point 0x10FFFF.
    const Case cases[] = {
        {"zero bytes", "[LastRun]\nA=1\nB=" + std::string(4, '\0') + "\n" + rest, "line 3 is not UTF-8 text"},
        {"zero bytes at the end", rest + std::string(512, '\0'), "line 3 is not UTF-8 text"},
        {"a broken sequence", "[LastRun]\nA=\xC3\x28\n" + rest, "line 2 is not UTF-8 text"},
        {"an overlong form", "[LastRun]\nA=\xF0\x8C\x8B\xAD\n" + rest, "line 2 is not UTF-8 text"},
        {"a code point beyond Unicode", "[LastRun]\nA=\xF4\x90\x80\x80\n" + rest, "line 2 is not UTF-8 text"},
    };
    for (const Case& c : cases)
    {
        const std::string path = folder.File("settings.conf");
        ASSERT_TRUE(testsupport::WriteFileBytes(path, c.bytes));
        // Declared outside the block because the handler refers to it for as long as the config
        // lives, its destructor included.
        std::vector<wxString> said;
        {
            qzx::AtomicFileConfig config(path);
            EXPECT_FALSE(config.IsReadWhole()) << c.name;
            long level = 0;
            EXPECT_TRUE(config.Read("/LastRun/App/AccessLevel", &level)) << c.name;
            EXPECT_EQ(level, 4) << c.name;
            config.SetProblemHandler([&](const wxString& message) { said.push_back(message); });
            // The change gives the config something to store, so both Flush and the destructor
            // have a reason to write and must still leave the file alone.
            config.Write("/LastRun/App/AccessLevel", 2L);
            EXPECT_FALSE(config.Flush()) << c.name;
        }
        EXPECT_EQ(testsupport::ReadFileBytes(path), c.bytes) << c.name;
        // One message in total, counted over the setting of the handler, the write, the failed
        // Flush and the destructor.
        ASSERT_EQ(said.size(), 1u) << c.name;
        EXPECT_EQ(said[0], "E10218 The settings file '" + wxString::FromUTF8(path) +
                               "' could not be read whole (" + c.cause +
                               "); it is kept, this run's settings are not stored.")
            << c.name;
    }
}

TEST_F(AppConfigTest, AFileThatCannotBeWrittenIsSaidOnceAndLeftAsItWas)
{
    testsupport::TempFolder folder;
    // A folder where the file belongs, and a file where its folder belongs.
    const std::string inPlace = folder.File("settings.conf");
    // Reading a folder as a file fails with EISDIR, and a path that leads through a plain file
    // fails with ENOTDIR. The texts in parentheses below describe these two errors.
    ASSERT_EQ(mkdir(inPlace.c_str(), 0700), 0);
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("file"), "x"));
    const std::string underAFile = folder.File("file") + "/settings.conf";
    for (const auto& [path, said] : {std::pair{inPlace, wxString("could not be read whole (Is a directory)")},
                                     std::pair{underAFile, wxString("cannot be written (Not a directory)")}})
    {
        // Must come before config: locals are destroyed in reverse order, and the handler holds a
        // reference to this vector.
        std::vector<wxString> messages;
        qzx::AtomicFileConfig config(path);
        config.SetProblemHandler([&](const wxString& message) { messages.push_back(message); });
        // The constructor runs before there is a handler, so a problem found there has to be kept
        // and delivered as soon as one is set.
        ASSERT_EQ(messages.size(), 1u) << path;
        EXPECT_NE(messages[0].find("'" + wxString::FromUTF8(path) + "' " + said), wxString::npos)
            << messages[0];
        config.Write("/LastRun/App/AccessLevel", 2L);
        EXPECT_FALSE(config.Flush());
        // A repeated failure still shows in the return value but adds no message.
        EXPECT_FALSE(config.Flush());
        EXPECT_EQ(messages.size(), 1u) << path;
    }
    struct stat st;
    ASSERT_EQ(stat(inPlace.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(testsupport::ReadFileBytes(folder.File("file")), "x");

    // The checks above have run by now; just the permission cases are left out.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not keep the super-user out";
    const std::string locked = folder.File("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0700), 0);
    const std::string path = locked + "/settings.conf";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "[a]\nb=1\n"));
    // A locked file, and a writable file in a locked folder, where the new file cannot be made
    // beside it: both are said at the start, before anything is written.
    for (const auto& [target, mode] : {std::pair{path, 0400}, std::pair{locked, 0500}})
    {
        // 0400 leaves the file readable but not writable; 0500 lets the folder be entered but no
        // file be created in it. The round before has restored its own target, so one obstacle is
        // in place at a time.
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        std::vector<wxString> messages;
        {
            qzx::AtomicFileConfig config(path);
            config.SetProblemHandler([&](const wxString& message) { messages.push_back(message); });
            EXPECT_EQ(messages.size(), 1u) << target;
            config.Write("/a/b", 2L);
        }
        // Done before the assertion below, which would leave the test at once. The next round
        // needs the access back.
        chmod(target.c_str(), target == locked ? 0700 : 0600);
        ASSERT_EQ(messages.size(), 1u) << target;
        EXPECT_NE(messages[0].find("cannot be written (Permission denied)"), wxString::npos) << messages[0];
        EXPECT_EQ(testsupport::ReadFileBytes(path), "[a]\nb=1\n") << target;
    }
}

TEST_F(AppConfigTest, ARepeatedGroupAndAnEntryWithoutANameAreReadAsTheToolkitReadsThem)
{
    // The toolkit's own checks fail on both; it reads the repeated group as one and the nameless
    // entry as nothing. They stay in the file as comments.
    testsupport::TempFolder folder;
    const std::string path = folder.File("settings.conf");
    // Both headers name one group because case and the doubled slash make no difference. The lines
    // end in CR LF to show that such files are read as well.
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "[LastRun/App]\r\nAccessLevel=4\r\n[Other]\r\nA=1\r\n"
                                                  "=5\r\n[lastrun//app]\r\nFilePath=/home\r\n \\ = 6\r\n"));
    {
        qzx::AtomicFileConfig config(path);
        EXPECT_TRUE(config.IsReadWhole());
        long level = 0;
        long a = 0;
        wxString folderPath;
        EXPECT_TRUE(config.Read("/LastRun/App/AccessLevel", &level));
        EXPECT_TRUE(config.Read("/LastRun/App/FilePath", &folderPath));
        EXPECT_TRUE(config.Read("/Other/A", &a));
        EXPECT_EQ(level, 4);
        EXPECT_EQ(folderPath, "/home");
        EXPECT_EQ(a, 1);
        // This change makes the destructor write the file, so that its new layout can be checked.
        config.Write("/Other/B", 2L);
    }
    // FilePath has moved up under the first [LastRun/App], with its own header kept there as a
    // comment. B=2 goes right after A=1, the last real entry of [Other], and before the comment.
    // The CR LF line ends have become LF.
    EXPECT_EQ(testsupport::ReadFileBytes(path),
              "[LastRun/App]\nAccessLevel=4\n# [lastrun//app]\nFilePath=/home\n"
              "#  \\ = 6\n[Other]\nA=1\nB=2\n# =5\n");
}

TEST_F(AppConfigTest, AFileLargerThanAnySettingsFileIsNotReadAndKept)
{
    testsupport::TempFolder folder;
    const std::string path = folder.File("settings.conf");
    // Text the configuration would take: groups of one entry and a comment, of the size given.
    const auto settings = [](size_t size)
    {
        std::string text;
        for (int group = 0;; ++group)
        {
            const std::string lines =
                "[LastRun/Wnd" + std::to_string(group) + "]\nXPosition=" + std::to_string(group) + "\n";
            // The 2 keeps room for the closing "#" and line end; without it the subtraction below
            // could wrap around. For size 100 the first groups take 27 bytes each, so three fit
            // (81), a fourth would need 110, and 17 dashes fill the rest: 81 + 1 + 17 + 1 = 100.
            if (text.size() + lines.size() + 2 > size)
                break;
            text += lines;
        }
        return text + "#" + std::string(size - text.size() - 2, '-') + "\n";
    };
    // A file of exactly the limit is still read; one byte more is refused.
    for (const size_t size : {qzx::AtomicFileConfig::kLargestFile, qzx::AtomicFileConfig::kLargestFile + 1})
    {
        const std::string bytes = settings(size);
        ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
        std::vector<wxString> said;
        {
            qzx::AtomicFileConfig config(path);
            config.SetProblemHandler([&](const wxString& message) { said.push_back(message); });
            // No group holds -1, so the check below can tell that a refused file left the variable
            // alone.
            long x = -1;
            const bool whole = size <= qzx::AtomicFileConfig::kLargestFile;
            EXPECT_EQ(config.IsReadWhole(), whole) << size;
            EXPECT_EQ(config.Read("/LastRun/Wnd1/XPosition", &x), whole) << size;
            config.Write("/LastRun/App/AccessLevel", 2L);
            EXPECT_EQ(config.Flush(), whole) << size;
            // The accepted file now holds the new entry, so the checks for an untouched file apply
            // to the larger one alone. Leaving by continue still destroys config.
            if (whole)
                continue;
            EXPECT_EQ(x, -1);
        }
        // Compared inside EXPECT_TRUE so that a mismatch prints the size and not two whole files.
        EXPECT_TRUE(testsupport::ReadFileBytes(path) == bytes) << size << ": the file was written";
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "E10218 The settings file '" + wxString::FromUTF8(path) +
                               "' could not be read whole (File too large); it is kept, this run's settings "
                               "are not stored.");
    }
}

TEST_F(AppConfigTest, AnEntryRepeatedInItsGroupIsWrittenOnceWithTheValueTheToolkitReads)
{
    // The toolkit takes the last of the entries of one name (its names and groups regardless of
    // case) but would write every one of them again; the earlier ones stay in the file as comments.
    struct Case
    {
        const char* name;
        std::string text;
        const char* value; // of /LastRun/Files/file1
        std::string written;
    };
    // The added file3 is the change that causes the write, and it lands as the last entry of
    // [LastRun/Files]. In the second case the repeated header becomes a comment and its file1=/c
    // joins the first group, which makes /a the earlier duplicate. In the fourth the backslash
    // makes "=" part of the name, so file1 and file1=2 are two entries and both stay.
    const Case cases[] = {
        {"twice in a group", "[LastRun/Files]\nfile1=/a\nfile2=/b\nfile1=/c\n", "/c",
         "[LastRun/Files]\n# file1=/a\nfile2=/b\nfile1=/c\nfile3=x\n"},
        {"in the group repeated in another case",
         "[LastRun/Files]\nfile1=/a\n[LastRun/WndMainFrame]\nWidth=900\n[LASTRUN/FILES]\nfile1=/c\n", "/c",
         "[LastRun/Files]\n# file1=/a\n# "
         "[LASTRUN/FILES]\nfile1=/c\nfile3=x\n[LastRun/WndMainFrame]\nWidth=900\n"},
        {"in another case and with blanks and quoted letters",
         "[LastRun/Files]\nFILE1 = /a\n f\\ile1=/b\nfile1=/c\n", "/c",
         "[LastRun/Files]\n# FILE1 = /a\n#  f\\ile1=/b\nfile1=/c\nfile3=x\n"},
        {"a quoted \"=\" makes another name", "[LastRun/Files]\nfile1=/a\nfile1\\=2=/b\n", "/a",
         "[LastRun/Files]\nfile1=/a\nfile1\\=2=/b\nfile3=x\n"},
        {"in the root group", "A=1\na=2\n[LastRun/Files]\nfile1=/c\n", "/c",
         "# A=1\na=2\n[LastRun/Files]\nfile1=/c\nfile3=x\n"},
    };
    testsupport::TempFolder folder;
    const std::string path = folder.File("settings.conf");
    for (const Case& c : cases)
    {
        ASSERT_TRUE(testsupport::WriteFileBytes(path, c.text));
        {
            qzx::AtomicFileConfig config(path);
            EXPECT_TRUE(config.IsReadWhole()) << c.name;
            wxString value;
            EXPECT_TRUE(config.Read("/LastRun/Files/file1", &value)) << c.name;
            EXPECT_EQ(value, c.value) << c.name;
            config.Write("/LastRun/Files/file3", "x");
        }
        EXPECT_EQ(testsupport::ReadFileBytes(path), c.written) << c.name;
        // Read again, the file is as written: nothing more becomes a comment.
        {
            qzx::AtomicFileConfig config(path);
            wxString value;
            EXPECT_TRUE(config.Read("/LastRun/Files/file1", &value)) << c.name;
            EXPECT_EQ(value, c.value) << c.name;
            // Changing file3 forces a second write; if further lines were turned into comments on
            // each write, it would show here.
            config.Write("/LastRun/Files/file3", "y");
        }
        std::string again = c.written;
        // 7 is the length of "file3=x". Apart from this entry, the first result must come back
        // byte for byte.
        again.replace(again.find("file3=x"), 7, "file3=y");
        EXPECT_EQ(testsupport::ReadFileBytes(path), again) << c.name;
    }
}
