/*
 * Locates a tool relative to the running executable, starts it with this process's environment and
 * turns its wait status into one number.
 */
#include "BuildTool.h"

#include "common.wx/base/system/FileUtilities.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport
{
int RunBuildTool(const std::string& name, const std::vector<std::string>& arguments)
{
    const std::string tool = (GetExecutableDir() + "/../tools/").utf8_string() + name;
    std::vector<std::string> words{tool};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must stay unchanged until the spawn is
    // done.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
} // namespace testsupport
