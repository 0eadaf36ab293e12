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
    return drive_->comPortResult;
}

unsigned char ScriptedLink::Online()
{
    drive_->calls.push_back(LinkCall("Online"));
    return drive_->onlineResult;
}

void ScriptedLink::Offline()
{
    drive_->calls.push_back(LinkCall("Offline"));
}

unsigned char ScriptedLink::Login(const char* name)
{
    LinkCall call("Login");
    call.data.assign(name, name + std::strlen(name));
    drive_->calls.push_back(call);
    return drive_->loginResult;
}

ScriptedDrive::Answer ScriptedLink::AnswerTable(const LinkCall& call, bool isRead)
{
    drive_->calls.push_back(call);
    if (drive_->onTable)
        if (std::optional<ScriptedDrive::Answer> answer = drive_->onTable(call))
            return *answer;
    const auto forced = drive_->tableResults.find(call.table);
    if (forced != drive_->tableResults.end())
        return {forced->second, {}};
    if (!isRead)
        return {0, call.data};
    const auto content = drive_->tables.find(call.table);
    if (content == drive_->tables.end())
        return {30, {}};
    return {0, content->second};
}

unsigned char ScriptedLink::RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    const ScriptedDrive::Answer answer = AnswerTable(LinkCall("RD_Table", table), true);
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
    call.data.assign(data, data + *length);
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
    drive_->calls.push_back(LinkCall("RD_Page", 0, -1, page, address));
    const auto forced = drive_->pageResults.find(page);
    if (forced != drive_->pageResults.end())
        return forced->second;
    LinkBytes bytes = drive_->PageBytes(page, address, count);
    if (drive_->onPageRead)
        drive_->onPageRead(page, address, bytes);
    std::copy(bytes.begin(), bytes.end(), data);
    return 0;
}

unsigned char ScriptedLink::WR_Page(unsigned char page, unsigned int address, unsigned char count,
                                    const unsigned char* data)
{
    LinkCall call("WR_Page", 0, -1, page, address);
    call.data.assign(data, data + count);
    drive_->calls.push_back(call);
    const auto forced = drive_->pageResults.find(page);
    if (forced != drive_->pageResults.end())
        return forced->second;
    for (size_t i = 0; i < count; ++i)
        drive_->pages[page][address + static_cast<uint32_t>(i)] = data[i];
    return 0;
}
} // namespace testsupport
