// Reads a program's error stream on standard input and writes the lines of it that fail a run of the
// program (tests/support/ToolkitComplaints.h) to standard output. Exit status 1 when there is one,
// 0 otherwise: the check of the program runs in scripts/test.sh.
#include "support/ToolkitComplaints.h"

#include <iostream>
#include <sstream>
#include <string>

int main()
{
    std::ostringstream stream;
    stream << std::cin.rdbuf();
    const std::vector<std::string> complaints = testsupport::FindToolkitComplaints(stream.str());
    for (const std::string& line : complaints)
        std::cout << line << '\n';
    return complaints.empty() ? 0 : 1;
}
