#pragma once
#include <string>

namespace testsupport
{
// The whole file as bytes (empty when it cannot be read).
std::string ReadFileBytes(const std::string& path);
// Creates or replaces the file with the bytes; false on failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// The bytes as lower-case hexadecimal pairs separated by blanks, as xxd shows them: "ff fe 0d 00".
std::string HexBytes(const std::string& bytes);

// A fresh temporary folder for the scope, removed with everything in it afterwards.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
} // namespace testsupport
