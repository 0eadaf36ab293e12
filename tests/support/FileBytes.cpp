/*
 * Moves whole files in and out as raw bytes, renders bytes as readable text for comparisons, and
 * ties a temporary folder to a scope.
 */
#include "FileBytes.h"

#include "TestEnvironment.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace testsupport
{
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string HexBytes(const std::string& bytes)
{
    std::string out;
    // Holds the longest piece: a blank, two digits and the terminating zero.
    char pair[4];
    for (unsigned char c : bytes)
    {
        // Only the first pair goes without a leading blank.
        std::snprintf(pair, sizeof pair, out.empty() ? "%02x" : " %02x", c);
        out += pair;
    }
    return out;
}

TempFolder::TempFolder() : m_path(MakeTempDir("drevan-files")) {}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}
} // namespace testsupport
