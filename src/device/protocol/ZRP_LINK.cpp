/*
 * Forwards each operation to the link library's global function of the same name. Calls that pass
 * buffers go through a zeroed local Scratch, so the library works on a copy and the caller's
 * memory is changed only after success. Writes over 250 bytes are refused before the library is
 * called, table answers over 250 after it.
 */
#include "device/protocol/ZRP_LINK.h"

#include "device/protocol/ResultCode.h"
#include "device/protocol/Telegram.h"
#include "link/Zrp_Link.h"

#include <cstring>

namespace
{
// The library copies whole answers (up to 253 bytes) into the buffer it is given.
constexpr size_t kScratchSize = 256;
constexpr unsigned char kTooManyBytes = 6;

struct Scratch
{
    // The zero fill terminates copied strings and supplies the 0 bytes for parts of a page the
    // answer leaves out.
    unsigned char bytes[kScratchSize] = {};

    // The exports declare their byte buffers as arrays of pointers.
    unsigned char** AsExportBuffer() { return reinterpret_cast<unsigned char**>(bytes); }
    char** AsExportText() { return reinterpret_cast<char**>(bytes); }
};

// Copies an answer of the given length into a telegram-sized buffer; 9 when it does not fit.
unsigned char TakeAnswer(const Scratch& scratch, unsigned char answerLength, unsigned char* length,
                         unsigned char* data)
{
    // An answer of 251 bytes fits the scratch buffer but not a Telegram; returning here leaves the
    // caller's length and data as they were.
    if (answerLength > Telegram::kDataSize)
        return static_cast<unsigned char>(Result::kMalformed);
    std::memcpy(data, scratch.bytes, answerLength);
    *length = answerLength;
    return 0;
}
} // namespace

namespace ZRP
{
unsigned char ZRP_LINK::SetCOMPort(int port, int baud)
{
    // The leading :: picks the library's function; without it the name would resolve to this
    // member instead.
    return ::SetCOMPort(port, baud);
}

unsigned char ZRP_LINK::SetTCPPort(int port, const char* host)
{
    Scratch scratch;
    // At most 255 characters are copied, so the last zero byte remains as terminator; a null host
    // becomes an empty string.
    if (host)
        std::strncpy(reinterpret_cast<char*>(scratch.bytes), host, kScratchSize - 1);
    return ::SetTCPPort(port, scratch.AsExportText());
}

unsigned char ZRP_LINK::SetContrDataFormat(int format)
{
    return ::SetContrDataFormat(format);
}

unsigned char ZRP_LINK::SetBusAdr(int length, const unsigned char* address)
{
    Scratch scratch;
    // Four bytes are read whatever length says, so address must point to at least four; null
    // passes zeros.
    if (address)
        std::memcpy(scratch.bytes, address, 4);
    return ::SetBusAdr(length, scratch.AsExportText());
}

unsigned char ZRP_LINK::Online()
{
    return ::Online();
}

void ZRP_LINK::Offline()
{
    ::Offline();
}

unsigned char ZRP_LINK::Login(const char* name)
{
    Scratch scratch;
    if (name)
        std::strncpy(reinterpret_cast<char*>(scratch.bytes), name, kScratchSize - 1);
    return ::Login(reinterpret_cast<char*>(scratch.bytes));
}

unsigned char ZRP_LINK::RD_Table(unsigned short table, unsigned char* length, unsigned char* data)
{
    Scratch scratch;
    unsigned char answerLength = 0;
    const unsigned char result = ::RD_Table(table, &answerLength, scratch.AsExportBuffer());
    return result ? result : TakeAnswer(scratch, answerLength, length, data);
}

unsigned char ZRP_LINK::WR_Table(unsigned short table, unsigned char length, const unsigned char* data)
{
    if (length > Telegram::kDataSize)
        return kTooManyBytes;
    Scratch scratch;
    std::memcpy(scratch.bytes, data, length);
    return ::WR_Table(table, length, scratch.bytes);
}

unsigned char ZRP_LINK::RD_Page(unsigned char page, unsigned int address, unsigned char count,
                                unsigned char* data)
{
    Scratch scratch;
    const unsigned char result = ::RD_Page(page, address, count, scratch.AsExportBuffer());
    // The export reports no answer length here, so count decides how much is copied, capped at 250
    // to stay within a Telegram-sized buffer.
    if (result == 0)
        std::memcpy(data, scratch.bytes, count <= Telegram::kDataSize ? count : Telegram::kDataSize);
    return result;
}

unsigned char ZRP_LINK::WR_Page(unsigned char page, unsigned int address, unsigned char count,
                                const unsigned char* data)
{
    if (count > Telegram::kDataSize)
        return kTooManyBytes;
    Scratch scratch;
    std::memcpy(scratch.bytes, data, count);
    return ::WR_Page(page, address, count, scratch.bytes);
}

unsigned char ZRP_LINK::WR_RD_Table(unsigned short table, unsigned char read, unsigned char* length,
                                    unsigned char* data)
{
    if (*length > Telegram::kDataSize)
        return kTooManyBytes;
    Scratch scratch;
    std::memcpy(scratch.bytes, data, *length);
    // One variable serves both ways: the request length goes in and the answer length comes out,
    // held locally so that a failure leaves *length alone.
    unsigned char answerLength = *length;
    const unsigned char result = ::WR_RD_Table(table, read, &answerLength, scratch.AsExportBuffer());
    return result ? result : TakeAnswer(scratch, answerLength, length, data);
}
} // namespace ZRP
