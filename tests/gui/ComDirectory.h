#pragma once
// ZRP_COM_DIR points at a folder of ports (a drive peer's) for the object's lifetime.
#include <optional>
#include <string>

class ComDirectory
{
public:
    explicit ComDirectory(const std::string& folder);
    ~ComDirectory();
    ComDirectory(const ComDirectory&) = delete;
    ComDirectory& operator=(const ComDirectory&) = delete;

private:
    std::optional<std::string> m_previous;
};
