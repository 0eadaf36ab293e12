#pragma once
// A link object that answers from a scripted drive in memory, for tests of the session's reads and
// writes without a wire.
#include "device/protocol/ZRP_LINK.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport
{
using LinkBytes = std::vector<uint8_t>;

// One call as the link object received it.
struct LinkCall
{
    explicit LinkCall(std::string m_op, uint16_t m_table = 0, int m_read = -1, uint8_t m_page = 0,
                      uint32_t m_address = 0)
        : op(std::move(m_op)), table(m_table), read(m_read), page(m_page), address(m_address)
    {
    }

    std::string
        op; // "RD_Table", "WR_Table", "WR_RD_Table", "RD_Page", "WR_Page", "Login", "Online", "Offline"
    uint16_t table = 0;
    int read = -1;    // WR_RD_Table
    uint8_t page = 0; // pages
    uint32_t address = 0;
    LinkBytes data; // request or write data; the login name
};

// The scripted drive behind every ScriptedLink made for it.
struct ScriptedDrive
{
    struct Answer
    {
        unsigned char result = 0;
        LinkBytes data;
    };
    // Answers of table reads (RD_Table and WR_RD_Table with read = 1), by table.
    std::map<uint16_t, LinkBytes> tables;
    // Goes first for every table call; nullopt leaves the call to the defaults.
    std::function<std::optional<Answer>(const LinkCall&)> onTable;
    // Results of every call of a table, in place of its answer.
    std::map<uint16_t, unsigned char> tableResults;
    // Page memory; unset bytes read 0. A page result replaces every call of that page.
    std::map<uint8_t, std::map<uint32_t, uint8_t>> pages;
    std::map<uint8_t, unsigned char> pageResults;
    // Sees and may change the bytes of every page read before they are answered.
    std::function<void(uint8_t page, uint32_t address, LinkBytes& bytes)> onPageRead;
    unsigned char comPortResult = 0;
    unsigned char onlineResult = 0;
    unsigned char loginResult = 0;
    std::vector<LinkCall> calls;

    std::vector<LinkCall> CallsOf(const std::string& op) const;
    LinkBytes PageBytes(uint8_t page, uint32_t address, size_t count) const;
};

class ScriptedLink : public ZRP::ZRP_LINK
{
public:
    explicit ScriptedLink(std::shared_ptr<ScriptedDrive> drive) : m_drive(std::move(drive)) {}

    unsigned char SetCOMPort(int port, int baud) override;
    unsigned char Online() override;
    void Offline() override;
    unsigned char Login(const char* name) override;
    unsigned char RD_Table(unsigned short table, unsigned char* length, unsigned char* data) override;
    unsigned char WR_Table(unsigned short table, unsigned char length, const unsigned char* data) override;
    unsigned char RD_Page(unsigned char page, unsigned int address, unsigned char count,
                          unsigned char* data) override;
    unsigned char WR_Page(unsigned char page, unsigned int address, unsigned char count,
                          const unsigned char* data) override;
    unsigned char WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                              unsigned char* data) override;

private:
    // The answer to a table call; true when a reply (data) goes back.
    ScriptedDrive::Answer AnswerTable(const LinkCall& call, bool isRead);

    std::shared_ptr<ScriptedDrive> m_drive;
};
} // namespace testsupport
