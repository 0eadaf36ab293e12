/*
 * Checks the external tools from list file to started program. The file is read into lines,
 * SelectToolLines keeps the valid ones and reports the others through a callback, and
 * SplitToolLine takes a line apart into name, type and command. Further tests start a real script
 * in its own folder and look up every program named by the shipped list, beside the test program
 * and in a freshly installed tree.
 */
#include "common.wx/base/system/FileUtilities.h"
#include "frames/core/RunExternalProgram.h"
#include "frames/core/ToolList.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct Invalid
{
    size_t line;
    wxString name;
    wxString type;
    wxString command;
};

// Gathers the callback's reports in order. The caller's tools are overwritten with the valid
// lines, so one array can serve several calls.
std::vector<Invalid> Select(const wxArrayString& lines, wxArrayString& tools)
{
    std::vector<Invalid> invalid;
    tools = SelectToolLines(lines,
                            [&](size_t number, const ToolLine& tool) {
                                invalid.push_back({number, tool.name, tool.type, tool.command});
                            });
    return invalid;
}

wxArrayString Lines(std::initializer_list<const char*> texts)
{
    wxArrayString lines;
    for (const char* text : texts)
        lines.Add(wxString::FromUTF8(text));
    return lines;
}
} // namespace

TEST(ToolList, OnlyTheHeaderGivesNoToolsAndNoMessage)
{
    wxArrayString tools;
    EXPECT_TRUE(Select(Lines({"name;type;command"}), tools).empty());
    EXPECT_TRUE(tools.empty());
    // A list without even a header is no error either.
    EXPECT_TRUE(Select(wxArrayString(), tools).empty());
}

TEST(ToolList, ValidLinesStayUnchangedAndEveryInvalidLineIsReportedWithItsNumber)
{
    wxArrayString tools;
    const std::vector<Invalid> invalid =
        Select(Lines({
                   "Name;Type;Command",              // 1: header, never read
                   "Scope;nowait;tools/scope",       // 2
                   "",                               // 3: skipped silently
                   "Flash;WAIT;flash.sh",            // 4: case-sensitive type
                   "Two;fields",                     // 5: no command
                   "\"A, B\",wait,\"my tool.sh\",x", // 6: quoted, extra field
                   ";wait;x",                        // 7: empty name
                   "Empty;nowait;",                  // 8: empty command
               }),
               tools);
    // Valid lines come back as raw text, with their quotes and extra fields, in the order of the
    // file.
    EXPECT_EQ(tools, Lines({"Scope;nowait;tools/scope", "\"A, B\",wait,\"my tool.sh\",x"}));
    // The entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(invalid.size(), 4u);
    EXPECT_EQ(invalid[0].line, 4u);
    EXPECT_EQ(invalid[0].name, "Flash");
    EXPECT_EQ(invalid[0].type, "WAIT");
    EXPECT_EQ(invalid[0].command, "flash.sh");
    EXPECT_EQ(invalid[1].line, 5u);
    EXPECT_EQ(invalid[1].command, "");
    EXPECT_EQ(invalid[2].line, 7u);
    EXPECT_EQ(invalid[3].line, 8u);

    // The comma inside the quotes stays part of the name, and the fourth field is ignored.
    const ToolLine quoted = SplitToolLine(tools[1]);
    EXPECT_EQ(quoted.name, "A, B");
    EXPECT_EQ(quoted.type, "wait");
    EXPECT_EQ(quoted.command, "my tool.sh");
}

TEST(ToolList, ReadsTheFileInItsEncoding)
{
    const wxString folder = wxFileName::CreateTempFileName("tools");
    // CreateTempFileName leaves an empty file behind, which must go before a folder can take its
    // name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    const wxString path = folder + "/tools.csv";
    wxArrayString lines;
    EXPECT_EQ(ReadToolListLines(path, lines), ToolListRead::kMissing);

    // UTF-16LE with its mark, as the program ships the file.
    const std::u16string text = u"\uFEFFName;Type;Command\r\nM\u00FCller;nowait;x\r\n";
    {
        // The block closes the file, so that all its bytes are on disk before it is read.
        wxFFile file(path, "wb");
        file.Write(text.data(), text.size() * sizeof(char16_t));
    }
    ASSERT_EQ(ReadToolListLines(path, lines), ToolListRead::kRead);
    // The line break at the end of the file adds no third, empty line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], wxString::FromUTF8("M\xC3\xBCller;nowait;x"));

    // A folder of that name exists but cannot be read as a file, which must be told apart from a
    // missing one.
    ASSERT_TRUE(wxMkdir(folder + "/dir.csv"));
    EXPECT_EQ(ReadToolListLines(folder + "/dir.csv", lines), ToolListRead::kUnreadable);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(RunExternalProgram, RunsARelativeProgramInItsFolderAndKeepsOurs)
{
    // A program in a sub-folder with a blank in its name, beside the executable.
    const wxString folder = GetExecutableDir() + "/tool test";
    // Clears what an aborted earlier run may have left, as wxMkdir fails on an existing folder.
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(wxMkdir(folder));
    const wxString script = folder + "/where.sh";
    {
        // The script has to be closed before it is run; a file still open for writing may be
        // refused for execution.
        wxFFile file(script, "w");
        file.Write("#!/bin/sh\npwd > where.txt\n");
    }
    ASSERT_EQ(wxExecute(wxString::Format("chmod +x '%s'", script), wxEXEC_SYNC), 0);
    const wxString before = wxGetCwd();

    // The ./ in the middle must be gone from the resolved path.
    EXPECT_EQ(ResolveExternalProgram("tool test/./where.sh"), script);
    // The script writes to a relative path, so where.txt lands in this folder only if the program
    // is started there. The result is read right after the call, so the script must have ended by
    // then.
    RunExternalProgram("tool test/./where.sh", true);
    EXPECT_EQ(wxGetCwd(), before);
    wxFFile result(folder + "/where.txt", "r");
    ASSERT_TRUE(result.IsOpened());
    wxString written;
    result.ReadAll(&written);
    // Trim removes the line break that pwd adds.
    EXPECT_EQ(written.Trim(), folder);
    result.Close();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

namespace
{
// What the tool list shipped in the program's folder names that is not there: each tool's command,
// resolved against that folder as the program resolves it, must be an executable file.
std::vector<std::string> ToolsNotShipped(const wxString& programFolder)
{
    std::vector<std::string> missing;
    wxArrayString lines;
    // An unreadable list is returned as a problem of its own, or it would pass for a list with
    // nothing to complain about.
    if (ReadToolListLines(programFolder + "/developer/tools.csv", lines) != ToolListRead::kRead)
        return {"developer/tools.csv cannot be read"};
    const auto invalid = [&](size_t number, const ToolLine&)
    { missing.push_back("line " + std::to_string(number) + " is not a tool"); };
    for (const wxString& line : SelectToolLines(lines, invalid))
    {
        const ToolLine tool = SplitToolLine(line);
        wxFileName path(tool.command);
        // Relative commands are resolved against the given folder and not the current directory,
        // so the same check works for the built and the installed program.
        if (!path.IsAbsolute())
            path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, programFolder);
        if (!wxFileName::IsFileExecutable(path.GetFullPath()))
            missing.push_back(tool.name.utf8_string() + ": " + path.GetFullPath().utf8_string());
    }
    return missing;
}
} // namespace

// Extra > Tools offers what the shipped list names: every program it names ships beside the built
// program and in the tree that cmake --install puts together.
TEST(ShippedToolList, NamesOnlyProgramsThatShip)
{
    // Comparing with an empty list makes a failure print the entries that were found.
    EXPECT_EQ(ToolsNotShipped(GetExecutableDir()), std::vector<std::string>());

    const char* cmake = std::getenv("DREVAN_CMAKE");
    const char* build = std::getenv("DREVAN_BUILD_DIR");
    // The check beside the built program has already run by now; only the installed tree is
    // skipped.
    if (!cmake || !build)
        GTEST_SKIP() << "the installed tree needs DREVAN_CMAKE and DREVAN_BUILD_DIR (set by ctest)";
    const std::string prefix = testsupport::MakeTempDir("drevan-install");
    const wxString command =
        wxString::Format("\"%s\" --install \"%s\" --prefix \"%s\"", cmake, build, prefix);
    wxArrayString output;
    wxArrayString errors;
    const long status = wxExecute(command, output, errors, wxEXEC_SYNC);
    const wxString installed = wxString::FromUTF8(prefix);
    if (status == 0 && !wxFileExists(installed + "/DREVANpc"))
    {
        // GTEST_SKIP leaves the test at once, so the folder is removed before it.
        testsupport::RemoveTree(prefix);
        GTEST_SKIP() << "this build installs no program";
    }
    // An expectation that lets the test go on, so that the folder is still removed after a failed
    // install.
    EXPECT_EQ(status, 0) << wxJoin(errors, '\n');
    EXPECT_EQ(ToolsNotShipped(installed), std::vector<std::string>());
    testsupport::RemoveTree(prefix);
}
