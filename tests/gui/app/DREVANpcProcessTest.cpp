// The built program as a child process: exit statuses, its output and its configuration file.
#include "gui/ProgramRun.h"
#include "support/TestEnvironment.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using testsupport::ChildRun;
using testsupport::ReadFileText;

class DREVANpcProcess : public testsupport::ProgramRunTest
{
protected:
    // Every file below the configuration folder, as "name/name.conf".
    std::vector<std::string> ConfigFiles() const
    {
        wxArrayString files;
        // The search descends into subfolders, so a stray file at any depth shows up in the tests'
        // comparisons.
        wxDir::GetAllFiles(m_config, &files);
        std::vector<std::string> result;
        // Cuts off the folder and the slash after it: with m_config "/tmp/c",
        // "/tmp/c/app/app.conf" becomes "app/app.conf".
        for (const wxString& file : files)
            result.push_back(file.Mid(m_config.size() + 1).ToStdString());
        return result;
    }
};

const char* const kLongOptions[] = {"--batch",        "--download", "--interface", "--language",
                                    "--mmi_language", "--quiet",    "--reset",     "--export",
                                    "--update",       "--eol",      "--help"};
} // namespace

TEST_F(DREVANpcProcess, HelpPrintsTheUsageAndEndsWithZero)
{
    // The inner quotes keep a shell from taking the question mark as a file name pattern.
    for (const char* argument : {"--help", "'-?'"})
    {
        const ChildRun run = Start(argument);
        EXPECT_EQ(run.status, 0) << argument << "\n" << run.err;
        for (const char* option : kLongOptions)
            EXPECT_NE(run.out.find(option), std::string::npos) << argument << " lacks " << option << ":\n"
                                                               << run.out;
        // The comma is part of the search because "--help" itself contains "-h" and would match
        // without it.
        EXPECT_EQ(run.out.find("-h,"), std::string::npos) << "no built-in help switch";
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(ConfigFiles().empty()) << argument << " wrote " << ConfigFiles().front();
    }
}

TEST_F(DREVANpcProcess, LanguageOptionStoresTheLanguageAndKeepsTheLevel)
{
    const ChildRun first = Start("--language=en_US");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> files = ConfigFiles();
    ASSERT_EQ(files.size(), 1u);
    // The program's name is taken from the folder it created, and the file name and the printed
    // line are then checked against it.
    const std::string name = files[0].substr(0, files[0].find('/'));
    EXPECT_EQ(files[0], name + "/" + name + ".conf");
    EXPECT_EQ(first.out, name + ": en_US\n");

    const std::string path = m_config + "/" + files[0];
    {
        // The inner scope closes the stream, so the entry is on disk before the next start reads
        // the file.
        std::ofstream append(path, std::ios::app);
        append << "[LastRun/App]\nAccessLevel=4\n";
    }
    // Another country of a shipped language: its files are found by the language part.
    const ChildRun run = Start("--language=en_GB");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, name + ": en_GB\n");
    const std::string stored = ReadFileText(path);
    EXPECT_NE(stored.find("LanguageId=en_GB"), std::string::npos) << stored;
    // The entry was added by hand between the runs, so finding it shows that storing the language
    // keeps the other settings.
    EXPECT_NE(stored.find("AccessLevel=4"), std::string::npos) << stored;
    EXPECT_EQ(ConfigFiles(), files) << "nothing but the program's configuration";
}

TEST_F(DREVANpcProcess, RefusedLinesEndWithAFailureAndLeaveTheConfiguration)
{
    // A first successful run creates the configuration, so that the refused runs have a file they
    // could change.
    ASSERT_EQ(Start("--language=en_GB").status, 0);
    const std::vector<std::string> files = ConfigFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string path = m_config + "/" + files[0];
    {
        std::ofstream append(path, std::ios::app);
        append << "[LastRun/App]\nAccessLevel=1\n";
    }
    // Taken after the entry was appended, so the comparison covers both the stored language and
    // the access level.
    const std::string before = ReadFileText(path);

    for (const char* arguments : {"--bogus", "-e", "-h", "a.inv --eol"})
    {
        const ChildRun run = Start(arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        // A refused line prints the usage on the error stream and not on the output, the reverse
        // of a help request, which prints it on the output and ends with 0.
        EXPECT_NE(run.err.find("Usage"), std::string::npos) << arguments << ":\n" << run.err;
        EXPECT_EQ(run.out.find("Usage"), std::string::npos) << arguments << ":\n" << run.out;
        EXPECT_EQ(ReadFileText(path), before) << arguments;
        EXPECT_EQ(ConfigFiles(), files) << arguments;
    }
}

TEST_F(DREVANpcProcess, ALanguageWithoutFilesIsRefusedAndNothingStored)
{
    ASSERT_EQ(Start("--language=en_US").status, 0);
    const std::vector<std::string> files = ConfigFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string path = m_config + "/" + files[0];
    const std::string before = ReadFileText(path);

    // Only English ships; the language part alone finds nothing either.
    for (const char* language : {"xx_YY", "de_DE"})
    {
        const ChildRun run = Start(std::string("--language=") + language);
        EXPECT_EQ(run.status, 1) << language;
        // An accepted language is echoed on the output, as "name: en_US", so empty output shows
        // that the program did not report it as set.
        EXPECT_TRUE(run.out.empty()) << language << ":\n" << run.out;
        // Both messages must come from the same run, so the program may not stop at the first
        // missing file. For de_DE the first one reads "E10100 No language file '*.text.csv' for
        // language 'de_DE' found!".
        for (const char* file : {"text.csv", "brand.csv"})
            EXPECT_NE(run.err.find(std::string("E10100 No language file '*.") + file + "' for language '" +
                                   language + "' found!"),
                      std::string::npos)
                << language << ":\n"
                << run.err;
        // The file still holds en_US from the first run, so a refused language that was stored
        // anyway would show as a difference.
        EXPECT_EQ(ReadFileText(path), before) << language;
        EXPECT_EQ(ConfigFiles(), files) << language;
    }
}
