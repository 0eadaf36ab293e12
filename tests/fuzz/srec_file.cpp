// SREC firmware files: any bytes are checked without a crash, every record fits one page write in
// whole blocks of 16 bytes, and the same bytes give the same result twice.
#include "service/core/SrecFile.h"
#include "support/FuzzEnvironment.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    SrecFile first;
    const bool good = first.Parse(bytes, size);
    if (good != (first.GetStatus() == SrecFile::Status::kGood))
        fuzzsupport::Fail(wxS("Parse answers otherwise than its status"));
    // Both sides are truth values: a line number other than 0 must come with kBadLine and with no
    // other status, so 0 stands for no bad line.
    if ((first.GetStatus() == SrecFile::Status::kBadLine) != (first.GetBadLine() != 0) ||
        first.GetBadLine() > first.GetLineCount())
        fuzzsupport::Fail(wxS("bad line outside the lines read"));

    unsigned lastLine = 0;
    for (const SrecRecord& record : first.GetRecords())
    {
        if (record.size == 0 || record.size > SrecFile::kMaxRecordData)
            fuzzsupport::Fail(wxS("record without data or over 64 bytes"));
        if (record.line <= lastLine || record.line > first.GetLineCount())
            fuzzsupport::Fail(wxS("record lines out of order"));
        lastLine = record.line;
        const Telegram flash = SrecFile::MakeFlashRecord(record);
        const size_t length = flash.GetLength();
        // A record of 17 bytes passes with 32, 48 or 64 here: the length must cover the data but
        // need not be the smallest multiple that does.
        if (length < 16 || length > 64 || length % 16 != 0 || length < record.size)
            fuzzsupport::Fail(wxS("flash record not 16 to 64 bytes in steps of 16"));
        if (std::memcmp(flash.Data(), record.data.data(), record.size) != 0)
            fuzzsupport::Fail(wxS("flash record does not hold the record's data"));
        // Runs to the end of the telegram's data area, not just to its length: with 17 data bytes
        // and a length of 32, the bytes from 32 on must be 0xFF as well.
        for (size_t i = record.size; i < Telegram::kDataSize; ++i)
            if (flash.Data()[i] != 0xFF)
                fuzzsupport::Fail(wxS("flash record tail not 0xFF"));
    }

    SrecFile second;
    second.Parse(bytes, size);
    // Equal record counts are settled here because the loop below indexes both lists up to the
    // first one's size; Fail does not return.
    if (second.GetStatus() != first.GetStatus() || second.GetLineCount() != first.GetLineCount() ||
        second.GetBadLine() != first.GetBadLine() || second.GetRecords().size() != first.GetRecords().size())
        fuzzsupport::Fail(wxS("the same bytes give another result"));
    for (size_t i = 0; i < first.GetRecords().size(); ++i)
    {
        const SrecRecord& a = first.GetRecords()[i];
        const SrecRecord& b = second.GetRecords()[i];
        if (a.address != b.address || a.line != b.line || a.size != b.size || a.data != b.data)
            fuzzsupport::Fail(wxS("the same bytes give other records"));
    }
    return 0;
}
