#pragma once
// A Motorola S-record firmware file, read once and checked up to its terminating S7, S8 or S9 line.
// Every line is counted; the writable data records (S1 to S3) are kept with their line numbers.
#include "device/protocol/Telegram.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One data record (S1 to S3) as it will be written.
struct SrecRecord
{
    uint32_t address = 0;
    unsigned line = 0; // 1-based line of the file
    size_t size = 0;   // data bytes, 1 to 64
    std::array<uint8_t, 64> data{};
};

class SrecFile
{
public:
    // Longest line, without its line end.
    static constexpr size_t kMaxLineLength = 511;
    // Data bytes that one page write carries.
    static constexpr size_t kMaxRecordData = 64;
    // Flash records are written in whole blocks of this many bytes.
    static constexpr size_t kFlashBlock = 16;

    enum class Status
    {
        kGood,         // the terminating record was reached, every line before it valid
        kCannotOpen,   // the file could not be opened; no line count
        kBadLine,      // the bad line ended the check
        kNoTerminator, // the file ended before a terminating record
    };

    // Reads and checks the file; true when it is good.
    bool Read(const wxString& path);
    // The same check over bytes in memory.
    bool Parse(const char* bytes, size_t size);

    Status GetStatus() const { return m_status; }
    bool IsGood() const { return m_status == Status::kGood; }
    const wxString& GetPath() const { return m_path; }
    // Lines read: up to the terminator (included), the bad line (included) or the end of the file.
    unsigned GetLineCount() const { return m_lineCount; }
    // The 1-based number of the bad line; 0 when there is none.
    unsigned GetBadLine() const { return m_badLine; }
    const std::vector<SrecRecord>& GetRecords() const { return m_records; }

    // The record as a flash record: data bytes 0xFF, the record's bytes in front, the length raised
    // to the next multiple of kFlashBlock.
    static Telegram MakeFlashRecord(const SrecRecord& record);

private:
    void Reset();
    // Splits the bytes into lines and takes them; false once the check is over. The part after the
    // last line end waits in m_pending.
    bool Feed(const char* bytes, size_t size);
    // The end of the input: the pending line, then the status.
    void Finish();
    // Takes one line without its line end; false once the check is over.
    bool TakeLine(const char* text, size_t length);

    wxString m_path;
    Status m_status = Status::kCannotOpen;
    bool m_done = false;
    unsigned m_lineCount = 0;
    unsigned m_badLine = 0;
    std::vector<SrecRecord> m_records;
    std::string m_pending;
};
