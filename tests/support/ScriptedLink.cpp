/*
 * Answers link calls from a drive in memory that the test shares, so the test can prepare answers
 * beforehand and inspect the logged calls afterwards. Table calls go through AnswerTable, which
 * tries the hook, then a forced result, then the default answer. Page calls look for a forced
 * result first and then use the page memory. SetCOMPort returns its set result without being
 * logged.
 */
#include "ScriptedLink.h"

#include <algorithm>
#include <cstring>

namespace testsupport
{
std::vector<LinkCall> ScriptedDrive::CallsOf(const std::string& op) const
{
    std::vector<LinkCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [&](const LinkCall& call) { return call.op == op; });
    return found;
}

// Page memory is sparse: with only address 0x101 set to 7, three bytes from 0x100 read as 0, 7, 0.
LinkBytes ScriptedDrive::PageBytes(uint8_t page, uint32_t address, size_t count) const
{
    LinkBytes bytes(count, 0);
    const auto memory = pages.find(page);
    if (memory != pages.end())
        for (size_t i = 0; i < count; ++i)
        {
            const auto byte = memory->second.find(address + static_cast<uint32_t>(i));
            if (byte != memory->second.end())
                bytes[i] = byte->second;
        }
    return bytes;
}

unsigned char ScriptedLink::SetCOMPort(int, int)
{
    return m_drive->comPortResult;
}

unsigned char ScriptedLink::Online()
{
    m_drive->calls.push_back(LinkCall("Online"));
    return m_drive->onlineResult;
}

void ScriptedLink::Offline()
{
    m_drive->calls.push_back(LinkCall("Offline"));
}

unsigned char ScriptedLink::Login(const char* name)
{
    LinkCall call("Login");
    // The name is logged without its terminating zero.
    call.data.assign(name, name + std::strlen(name));
    m_drive->calls.push_back(call);
    return m_drive->loginResult;
}

ScriptedDrive::Answer ScriptedLink::AnswerTable(const LinkCall& call, bool isRead)
{
    // Logged before any answer is chosen, so refused calls appear in the log too.
    m_drive->calls.push_back(call);
    if (m_drive->onTable)
        if (std::optional<ScriptedDrive::Answer> answer = m_drive->onTable(call))
            return *answer;
    const auto forced = m_drive->tableResults.find(call.table);
    if (forced != m_drive->tableResults.end())
        return {forced->second, {}};
    // A write succeeds and echoes its data but leaves the stored tables as they are; a later read
    // still gives the scripted content.
    if (!isRead)
        return {0, call.data};
    const auto content = m_drive->tables.find(call.table);
    if (content == m_drive->tables.end())
        return {30, {}};
    return {0, content->second};
}

unsigned char ScriptedLink::RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    const ScriptedDrive::Answer answer = AnswerTable(LinkCall("RD_Table", table), true);
    // On failure the caller's data and length stay untouched. Content must fit both the caller's
    // buffer and the one-byte length.
    if (answer.result == 0)
    {
        std::copy(answer.data.begin(), answer.data.end(), data);
        *length = static_cast<unsigned char>(answer.data.size());
    }
    return answer.result;
}

unsigned char ScriptedLink::WR_Table(unsigned short table, unsigned char length, const unsigned char* data)
{
    LinkCall call("WR_Table", table);
    call.data.assign(data, data + length);
    return AnswerTable(call, false).result;
}

unsigned char ScriptedLink::WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                                        unsigned char* data)
{
    LinkCall call("WR_RD_Table", table, read);
    // On entry length is the size of the request, on success it becomes that of the reply, so the
    // request is copied out first.
    call.data.assign(data, data + *length);
    // With read 0 the call counts as a write and by default gets its own request back.
    const ScriptedDrive::Answer answer = AnswerTable(call, read != 0);
    if (answer.result == 0)
    {
        std::copy(answer.data.begin(), answer.data.end(), data);
        *length = static_cast<unsigned char>(answer.data.size());
    }
    return answer.result;
}

unsigned char ScriptedLink::RD_Page(unsigned char page, unsigned int address, unsigned char count,
                                    unsigned char* data)
{
    m_drive->calls.push_back(LinkCall("RD_Page", 0, -1, page, address));
    const auto forced = m_drive->pageResults.find(page);
    if (forced != m_drive->pageResults.end())
        return forced->second;
    LinkBytes bytes = m_drive->PageBytes(page, address, count);
    // The hook changes a copy: the caller sees the altered bytes, the stored page keeps its own.
    // It must not grow the copy beyond count.
    if (m_drive->onPageRead)
        m_drive->onPageRead(page, address, bytes);
    std::copy(bytes.begin(), bytes.end(), data);
    return 0;
}

unsigned char ScriptedLink::WR_Page(unsigned char page, unsigned int address, unsigned char count,
                                    const unsigned char* data)
{
    LinkCall call("WR_Page", 0, -1, page, address);
    call.data.assign(data, data + count);
    m_drive->calls.push_back(call);
    const auto forced = m_drive->pageResults.find(page);
    // A forced result ends the write before page memory changes, though the call is already
    // logged.
    if (forced != m_drive->pageResults.end())
        return forced->second;
    for (size_t i = 0; i < count; ++i)
        m_drive->pages[page][address + static_cast<uint32_t>(i)] = data[i];
    return 0;
}
} // namespace testsupport
