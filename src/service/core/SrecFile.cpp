/*
 * Turns S-record bytes into checked data records and pads them for flashing. Read and Parse share
 * one path: Reset, then Feed, which cuts the bytes into lines for TakeLine, then Finish, which
 * takes a last line without a line end and settles the status. Once m_done is set, further input
 * is ignored. Records in front of a bad line stay in m_records, so the status has to be checked
 * before they are used.
 */
#include "service/core/SrecFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
constexpr size_t kReadChunk = 64 * 1024;

// Maps each byte value to its digit value, or -1 for a byte that is no hexadecimal digit; built at
// compile time.
struct HexTable
{
    int8_t value[256];
    constexpr HexTable() : value()
    {
        for (int i = 0; i < 256; ++i)
            value[i] = -1;
        for (int i = 0; i < 10; ++i)
            value['0' + i] = static_cast<int8_t>(i);
        for (int i = 0; i < 6; ++i)
        {
            value['A' + i] = static_cast<int8_t>(10 + i);
            value['a' + i] = static_cast<int8_t>(10 + i);
        }
    }
};
constexpr HexTable kHex;

int HexDigit(char c)
{
    // Without the cast a char above 0x7F could be negative and index in front of the table.
    return kHex.value[static_cast<unsigned char>(c)];
}

// Two digits known to be hexadecimal.
unsigned HexByte(const char* text)
{
    return static_cast<unsigned>(HexDigit(text[0]) << 4 | HexDigit(text[1]));
}

bool IsTrailingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

struct FileCloser
{
    void operator()(FILE* file) const { std::fclose(file); }
};
} // namespace

bool SrecFile::Read(const wxString& path)
{
    Reset();
    m_path = path;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.fn_str(), "rb"));
    if (!file)
    {
        m_status = Status::kCannotOpen;
        return false;
    }
    std::unique_ptr<char[]> chunk(new char[kReadChunk]);
    for (;;)
    {
        const size_t got = std::fread(chunk.get(), 1, kReadChunk, file.get());
        if (got == 0 || !Feed(chunk.get(), got))
            break;
    }
    Finish();
    return IsGood();
}

bool SrecFile::Parse(const char* bytes, size_t size)
{
    Reset();
    Feed(bytes, size);
    Finish();
    return IsGood();
}

void SrecFile::Reset()
{
    m_path.clear();
    m_status = Status::kNoTerminator;
    m_done = false;
    m_lineCount = 0;
    m_badLine = 0;
    m_records.clear();
    m_pending.clear();
}

bool SrecFile::Feed(const char* bytes, size_t size)
{
    const char* const end = bytes + size;
    while (!m_done && bytes < end)
    {
        const char* lineEnd = static_cast<const char*>(std::memchr(bytes, '\n', end - bytes));
        if (!lineEnd)
        {
            m_pending.append(bytes, end);
            // Too long already: no line end can make it good.
            if (m_pending.size() > kMaxLineLength)
            {
                // The length alone makes TakeLine refuse the line, which also keeps m_pending from
                // growing with a file that has no line ends.
                TakeLine(m_pending.data(), m_pending.size());
                m_pending.clear();
            }
            break;
        }
        if (m_pending.empty())
        {
            TakeLine(bytes, lineEnd - bytes);
        }
        else
        {
            m_pending.append(bytes, lineEnd);
            TakeLine(m_pending.data(), m_pending.size());
            m_pending.clear();
        }
        bytes = lineEnd + 1;
    }
    return !m_done;
}

void SrecFile::Finish()
{
    if (!m_done && !m_pending.empty())
        TakeLine(m_pending.data(), m_pending.size());
    m_pending.clear();
    if (!m_done)
        m_status = Status::kNoTerminator;
    m_done = true;
}

bool SrecFile::TakeLine(const char* text, size_t length)
{
    ++m_lineCount;
    const auto bad = [this]
    {
        m_status = Status::kBadLine;
        m_badLine = m_lineCount;
        m_done = true;
        return false;
    };
    // Checked before trimming, so a carriage return or trailing blanks count towards the limit.
    if (length > kMaxLineLength || std::memchr(text, '\0', length))
        return bad();
    while (length > 0 && IsTrailingSpace(text[length - 1]))
        --length;

    // The shortest line is "S", the type, two count digits and two checksum digits, so an empty
    // line is bad.
    if (length < 6 || text[0] != 'S' || text[1] < '0' || text[1] > '9')
        return bad();
    for (size_t i = 2; i < length; ++i)
    {
        if (HexDigit(text[i]) < 0)
            return bad();
    }
    const unsigned count = HexByte(text + 2);
    // The count covers address, data and checksum; the 4 are "S", type and count digits. Longer
    // lines pass, and their surplus digits are not summed.
    if (length < 2 * count + 4)
        return bad();
    unsigned sum = count;
    for (size_t i = 4; i <= 2 * count; i += 2)
        sum += HexByte(text + i);
    // For S9030000FC the sum is 03 + 00 + 00 = 03, and 03 + FC gives FF. A count of 0 fails here,
    // since 0 + 0 is not FF.
    if ((sum & 0xFF) + HexByte(text + 2 * count + 2) != 0xFF)
        return bad();

    const int type = text[1] - '0';
    if (type >= 7)
    {
        m_status = Status::kGood;
        m_done = true;
        return false;
    }
    // Types 0 and 4 to 6 are only checked, not kept.
    if (type < 1 || type > 3)
        return true;

    // A data record must fit one page write; one without data bytes has nothing to write.
    const unsigned addressBytes = static_cast<unsigned>(type) + 1;
    if (count < addressBytes + 1)
        return bad();
    // S1 with count 0x13 has 19 - 2 - 1 = 16 data bytes.
    const size_t dataBytes = count - addressBytes - 1;
    if (dataBytes > kMaxRecordData)
        return bad();
    if (dataBytes == 0)
        return true;

    SrecRecord record;
    for (unsigned i = 0; i < addressBytes; ++i)
        record.address = record.address << 8 | HexByte(text + 4 + 2 * i);
    record.line = m_lineCount;
    record.size = dataBytes;
    const char* data = text + 4 + 2 * addressBytes;
    for (size_t i = 0; i < dataBytes; ++i)
        record.data[i] = static_cast<uint8_t>(HexByte(data + 2 * i));
    m_records.push_back(record);
    return true;
}

Telegram SrecFile::MakeFlashRecord(const SrecRecord& record)
{
    Telegram flash;
    std::fill(flash.Data(), flash.Data() + Telegram::kDataSize, uint8_t(0xFF));
    const size_t size = std::min(record.size, kMaxRecordData);
    std::copy(record.data.begin(), record.data.begin() + size, flash.Data());
    // 20 bytes give (20 + 15) / 16 * 16 = 32, so the last 12 go out as 0xFF.
    flash.SetLength((size + kFlashBlock - 1) / kFlashBlock * kFlashBlock);
    return flash;
}
