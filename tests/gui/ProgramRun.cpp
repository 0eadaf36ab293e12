#include "gui/ProgramRun.h"

#include "common.wx/base/system/FileUtilities.h"
#include "support/TestEnvironment.h"

#include <wx/filename.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport
{
std::string ProgramPath()
{
    return wxFileName(GetExecutableDir(), "DREVANpc").GetFullPath().ToStdString();
}

std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ChildRun RunProgram(const std::string& work, const std::string& config, const std::string& arguments,
                    const std::string& environment)
{
    const std::string out = work + "/stdout.txt";
    const std::string err = work + "/stderr.txt";
    const std::string command = "cd '" + work + "' && XDG_CONFIG_HOME='" + config + "' " + environment +
                                " '" + ProgramPath() + "' " + arguments + " >'" + out + "' 2>'" + err +
                                "' </dev/null";
    ChildRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFileText(out);
    run.err = ReadFileText(err);
    return run;
}

void ProgramRunTest::SetUp()
{
    m_config = MakeTempDir("drevan-config");
    m_work = MakeTempDir("drevan-work");
    ASSERT_TRUE(wxFileExists(ProgramPath())) << ProgramPath();
}

void ProgramRunTest::TearDown()
{
    RemoveTree(m_config);
    RemoveTree(m_work);
}
} // namespace testsupport
