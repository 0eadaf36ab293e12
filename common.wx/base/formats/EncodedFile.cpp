#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/EncodedFileUnits.h"

#include "common.wx/base/system/AtomicFileWriter.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/ResTextError.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/base/texts/SystemErrorLine.h"
#include "common.wx/base/system/Utf16LEDecoder.h"
#include "common.wx/base/system/Utf16Text.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace
{
qzx::ResTextError ErrorZipEntry("qzxEncodedFile", "error.zipentry", "E10501 Unable to decrypt file '$1'!");
qzx::ResTextError ErrorZipSize("qzxEncodedFile", "error.zipsize", "E10502 Unable to decrypt file '$1'!");
qzx::ResTextError ErrorSetBufSize("qzxEncodedFile", "error.setbufsize",
                                  "E10503 Unable to decrypt file '$1'!");

// The format tag the probe looks for, whatever header a reader uses.
const char kLibraryFormatTag[] = "qzXDPV1";
constexpr size_t kLibraryFormatTagLength = sizeof kLibraryFormatTag - 1;

// Files larger than this are refused as having an unusable size: they cannot hold an entry the
// reader would accept.
constexpr uint64_t kMaxEncodedFileSize = uint64_t(kMaxEncodedEntrySize) + 16u * 1024u * 1024u;

class FdCloser
{
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser() { Close(); }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

EncodedFileResult Result(int code, int systemError = 0)
{
    return EncodedFileResult{code, static_cast<uint32_t>(systemError)};
}

// Reads up to size bytes; returns the count read, with errno set when a read failed.
size_t ReadUpTo(int fd, char* data, size_t size)
{
    size_t done = 0;
    errno = 0;
    while (done < size)
    {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// The bytes, read as ISO 8859-1, equal the tag.
bool TagMatches(const char* bytes, const wxString& tag)
{
    size_t i = 0;
    for (wxString::const_iterator c = tag.begin(); c != tag.end(); ++c, ++i)
        if (static_cast<unsigned char>(bytes[i]) != (*c).GetValue())
            return false;
    return true;
}

int OpenForReading(const wxString& fileName)
{
    return ::open(fileName.fn_str(), O_RDONLY | O_CLOEXEC);
}

// Feeds entry bytes to the decoder; the first two bytes are a byte order mark or the first unit.
class EntryTextSink
{
public:
    explicit EntryTextSink(wxString& text) : m_text(text), m_decoder(text) {}

    void Reserve(size_t bytes) { m_text.reserve(bytes / 2); }

    void Feed(const char* data, size_t size)
    {
        size_t at = 0;
        for (; m_filled + at < 2 && at < size; ++at)
        {
            m_head[m_filled + at] = static_cast<unsigned char>(data[at]);
            if (m_filled + at == 1 && !HasUtf16Bom(m_head, 2))
                m_decoder.Feed(m_head, 2);
        }
        m_decoder.Feed(data + at, size - at);
        m_filled += size;
    }
    size_t Filled() const { return m_filled; }
    void Finish() { m_decoder.Finish(); }

private:
    wxString& m_text;
    qzx::Utf16LEDecoder m_decoder;
    unsigned char m_head[2] = {};
    size_t m_filled = 0;
};

// Keeps the entry's UTF-16 units as they are, without a byte order mark and an odd last byte.
class EntryUnitsSink
{
public:
    explicit EntryUnitsSink(std::u16string& units) : m_units(units) {}

    void Reserve(size_t bytes) { m_units.reserve(bytes / 2); }
    void Feed(const char* data, size_t size)
    {
        m_filled += size;
        for (; m_headSize < 2 && size > 0; ++data, --size)
        {
            m_head[m_headSize++] = *data;
            if (m_headSize == 2 && !HasUtf16Bom(reinterpret_cast<const unsigned char*>(m_head), 2))
                Append(m_head, 2);
        }
        Append(data, size);
    }
    size_t Filled() const { return m_filled; }
    void Finish() {}

private:
    void Append(const char* data, size_t size)
    {
        if (m_oddByte >= 0 && size > 0)
        {
            const char pair[2] = {static_cast<char>(m_oddByte), *data++};
            --size;
            m_oddByte = -1;
            Append(pair, 2);
        }
        const size_t units = size / 2;
        const size_t at = m_units.size();
        m_units.resize(at + units);
        std::memcpy(m_units.data() + at, data, 2 * units);
        if constexpr (std::endian::native != std::endian::little)
            for (size_t i = at; i < m_units.size(); ++i)
                m_units[i] = static_cast<char16_t>((m_units[i] >> 8) | (m_units[i] << 8));
        if (size % 2)
            m_oddByte = static_cast<unsigned char>(data[size - 1]);
    }

    std::u16string& m_units;
    char m_head[2] = {};
    size_t m_headSize = 0;
    int m_oddByte = -1;
    size_t m_filled = 0;
};

// The entry's data inside the archive bytes, found through its local header; empty when the
// header is not where the directory says or the data is neither stored nor deflated.
struct EntryData
{
    const unsigned char* data = nullptr;
    size_t size = 0;
    bool deflated = false;
};

uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

EntryData LocateEntryData(const char* archive, size_t archiveSize, const wxZipEntry& entry)
{
    const int method = entry.GetMethod();
    const wxFileOffset offset = entry.GetOffset();
    const wxFileOffset compressed = entry.GetCompressedSize();
    constexpr size_t kLocalHeaderSize = 30;
    if ((method != wxZIP_METHOD_STORE && method != wxZIP_METHOD_DEFLATE) || offset < 0 || compressed < 0 ||
        static_cast<uint64_t>(offset) + kLocalHeaderSize > archiveSize)
        return {};
    const auto* header = reinterpret_cast<const unsigned char*>(archive) + offset;
    if (std::memcmp(header, "PK\x03\x04", 4) != 0 || Le16(header + 8) != method)
        return {};
    const uint64_t start = uint64_t(offset) + kLocalHeaderSize + Le16(header + 26) + Le16(header + 28);
    if (start > archiveSize)
        return {};
    // Data the directory claims beyond the archive's end is cut: the entry then reads short.
    const uint64_t size = std::min<uint64_t>(uint64_t(compressed), archiveSize - start);
    return EntryData{reinterpret_cast<const unsigned char*>(archive) + start, static_cast<size_t>(size),
                     method == wxZIP_METHOD_DEFLATE};
}

// Unpacks size bytes of the entry into the sink, a piece at a time, and checks them against the
// entry's CRC. False when the data ends early, is damaged or does not match.
template <class Sink>
bool UnpackEntry(const EntryData& entry, size_t size, uint32_t crc, Sink& sink)
{
    uLong sum = crc32(0, Z_NULL, 0);
    if (!entry.deflated)
    {
        if (entry.size < size)
            return false;
        sum = crc32_z(sum, entry.data, size);
        sink.Feed(reinterpret_cast<const char*>(entry.data), size);
        return sum == crc;
    }
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return false;
    std::unique_ptr<z_stream, int (*)(z_stream*)> end(&zs, inflateEnd);
    zs.next_in = const_cast<Bytef*>(entry.data);
    zs.avail_in = static_cast<uInt>(std::min<size_t>(entry.size, UINT_MAX));
    // A piece that stays in the cache while it is checked and decoded.
    constexpr size_t kPiece = 64 * 1024;
    const auto piece = std::make_unique_for_overwrite<unsigned char[]>(kPiece);
    size_t done = 0;
    while (done < size)
    {
        zs.next_out = piece.get();
        zs.avail_out = static_cast<uInt>(std::min(kPiece, size - done));
        const int status = inflate(&zs, Z_NO_FLUSH);
        const size_t got = static_cast<size_t>(zs.next_out - piece.get());
        sum = crc32_z(sum, piece.get(), got);
        sink.Feed(reinterpret_cast<const char*>(piece.get()), got);
        done += got;
        if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR) || (got == 0 && done < size))
            break;
    }
    return done == size && sum == crc;
}
} // namespace

// Payload scrambling.
//
// The archive bytes are combined with a key stream so that an encoded file does not show itself
// as a zip archive. Anyone with this code undoes it: it keeps casual eyes and tools out of the
// files, it protects nothing.
//
// Key stream: a 32-bit xorshift generator (x ^= x << 13; x ^= x >> 17; x ^= x << 5) seeded with
// (parameter * 0x9E3779B9) ^ 0x5EED5EED, where a seed of 0 becomes 0x5EED5EED. Each step of the
// generator yields four key bytes, least significant first; payload byte i is combined by
// exclusive or with key byte i. Applying the same transformation again restores the payload.
void ScrambleEncodedPayload(void* data, size_t size, int parameter)
{
    uint32_t state = (static_cast<uint32_t>(parameter) * 0x9E3779B9u) ^ 0x5EED5EEDu;
    if (state == 0)
        state = 0x5EED5EEDu;
    const auto next = [&state]
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    auto* p = static_cast<unsigned char*>(data);
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little)
    {
        // Four payload bytes at a time: key byte k is byte k of the little-endian word.
        for (; i + 4 <= size; i += 4)
        {
            uint32_t word;
            std::memcpy(&word, p + i, 4);
            word ^= next();
            std::memcpy(p + i, &word, 4);
        }
    }
    for (; i < size; i += 4)
    {
        const uint32_t key = next();
        const size_t n = std::min<size_t>(4, size - i);
        for (size_t k = 0; k < n; ++k)
            p[i + k] ^= static_cast<unsigned char>(key >> (8 * k));
    }
}

int CheckFileExists(const wxString& fileName)
{
    struct stat st;
    if (fileName.empty() || ::stat(fileName.fn_str(), &st) != 0)
        return kEncodedFileNotFound;
    // Only a regular file counts: a pipe or a device would block the reader or never end.
    return S_ISREG(st.st_mode) ? kEncodedFileOk : kEncodedFileNotAFile;
}

namespace
{
// Reads the file and hands its entry's bytes to the sink.
template <class Sink>
EncodedFileResult ReadEncodedEntry(const qzxEncodedFileHeader& header, const wxString& fileName, Sink& sink)
{
    if (const int code = CheckFileExists(fileName))
        return Result(code);
    const int fd = OpenForReading(fileName);
    if (fd < 0)
        return Result(kEncodedFileCannotOpen, errno);
    FdCloser closer(fd);

    const size_t F = header.formatTag.length();
    const size_t K = header.kindTag.length();
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 0)
        return Result(kEncodedFileBadSize);
    const uint64_t length = static_cast<uint64_t>(st.st_size);
    if (length >= (uint64_t(1) << 32) || length > kMaxEncodedFileSize || length < F + K)
        return Result(kEncodedFileBadSize);

    std::string file;
    try
    {
        file.resize(static_cast<size_t>(length));
    }
    catch (const std::bad_alloc&)
    {
        return Result(kEncodedFileBufferSize);
    }
    if (ReadUpTo(fd, file.data(), file.size()) != file.size())
        return Result(kEncodedFileBadSize, errno);
    closer.Close();

    if (F > 0 && !TagMatches(file.data(), header.formatTag))
        return Result(kEncodedFileBadFormatTag);
    if (K > 0 && !TagMatches(file.data() + F, header.kindTag))
        return Result(kEncodedFileBadKindTag);

    char* payload = file.data() + F + K;
    const size_t payloadSize = file.size() - F - K;
    ScrambleEncodedPayload(payload, payloadSize, header.scrambleParameter);

    wxLogNull quiet; // a damaged archive is reported by the result, not by a log window
    wxMemoryInputStream archive(payload, payloadSize);
    wxZipInputStream zip(archive);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry)
        return Result(kEncodedFileNoEntry);

    const wxFileOffset size = entry->GetSize();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxEncodedEntrySize)
        return Result(kEncodedFileBufferSize);
    const size_t S = static_cast<size_t>(size);
    // Decoded piece by piece as the bytes arrive: no copy of the whole entry is held. Deflate packs
    // at most 1032 bytes into one, so a size the archive merely claims reserves no more than the
    // payload can hold.
    const size_t expected = std::min<uint64_t>(S, uint64_t(payloadSize) * 1032u + 1024u);
    sink.Reserve(expected);
    const EntryData data = LocateEntryData(payload, payloadSize, *entry);
    if (data.data)
    {
        // The entry's CRC is checked over exactly its size, as the zip stream does.
        if (!UnpackEntry(data, S, entry->GetCrc(), sink))
            return Result(kEncodedFileShortEntry);
    }
    else
    {
        constexpr size_t Piece = 64 * 1024;
        const auto piece = std::make_unique_for_overwrite<char[]>(Piece);
        while (sink.Filled() < S)
        {
            zip.Read(piece.get(), std::min(Piece, S - sink.Filled()));
            const size_t got = zip.LastRead();
            if (got == 0)
                break;
            sink.Feed(piece.get(), got);
        }
        if (sink.Filled() < S)
            return Result(kEncodedFileShortEntry);
        // The stream checks the entry's CRC when it reaches the end: a damaged entry is refused
        // rather than read as a garbled text.
        char probe;
        zip.Read(&probe, 1);
        if (zip.GetLastError() == wxSTREAM_READ_ERROR)
            return Result(kEncodedFileShortEntry);
    }
    sink.Finish();
    return Result(kEncodedFileOk);
}

// Reads into a fresh text through its sink; the caller's text changes only on success.
template <class Sink, class Text>
EncodedFileResult ReadEncodedText(const qzxEncodedFileHeader& header, const wxString& fileName, Text& text)
{
    Text read;
    Sink sink(read);
    const EncodedFileResult result = ReadEncodedEntry(header, fileName, sink);
    if (result.code == kEncodedFileOk)
        text.swap(read);
    return result;
}
} // namespace

EncodedFileResult ReadEncodedFile(const qzxEncodedFileHeader& header, const wxString& fileName,
                                  wxString& text)
{
    return ReadEncodedText<EntryTextSink>(header, fileName, text);
}

EncodedFileResult ReadEncodedFileUnits(const qzxEncodedFileHeader& header, const wxString& fileName,
                                       std::u16string& units)
{
    return ReadEncodedText<EntryUnitsSink>(header, fileName, units);
}

EncodedFileResult WriteEncodedFile(const qzxEncodedFileHeader& header, const wxString& fileName,
                                   const wxString& text)
{
    return WriteEncodedFilePieces(header, fileName,
                                  [&text](const EncodedTextReceiver& receiver)
                                  {
                                      // Converted piece by piece, so that no second copy of a
                                      // large text is made.
                                      constexpr size_t Piece = 32 * 1024;
                                      const wxChar* chars = text.wc_str();
                                      const size_t length = text.length();
                                      for (size_t at = 0; at < length; at += Piece)
                                          receiver(chars + at, std::min(Piece, length - at));
                                      return true;
                                  });
}

EncodedFileResult WriteEncodedFilePieces(const qzxEncodedFileHeader& header, const wxString& fileName,
                                         const std::function<bool(const EncodedTextReceiver&)>& producer)
{
    const wxString entryName = header.GetEntryName();
    wxMemoryOutputStream archive;
    {
        wxLogNull quiet;
        wxZipOutputStream zip(archive);
        zip.PutNextEntry(entryName, wxDateTime::Now());
        zip.Write("\xFF\xFE", 2);
        std::string bytes;
        const bool produced = producer(
            [&](const wxChar* chars, size_t length)
            {
                bytes.clear();
                qzx::AppendUtf16LE(bytes, chars, length);
                zip.Write(bytes.data(), bytes.size());
            });
        if (!produced)
            return Result(kEncodedFileCannotWrite, ECANCELED);
        zip.SetComment(entryName);
        if (!zip.Close())
            return Result(kEncodedFileCannotWrite, ENOMEM);
    }
    wxStreamBuffer* buffer = archive.GetOutputStreamBuffer();
    char* archiveBytes = static_cast<char*>(buffer->GetBufferStart());
    const size_t archiveSize = static_cast<size_t>(archive.GetLength());
    ScrambleEncodedPayload(archiveBytes, archiveSize, header.scrambleParameter);

    qzx::AtomicFileWriter out;
    if (!out.Open(fileName))
        return Result(kEncodedFileCannotCreate, out.GetLastError());
    const wxScopedCharBuffer formatTag = header.formatTag.utf8_str();
    const wxScopedCharBuffer kindTag = header.kindTag.utf8_str();
    if (!out.Write(formatTag.data(), formatTag.length()) || !out.Write(kindTag.data(), kindTag.length()) ||
        !out.Write(archiveBytes, archiveSize) || !out.Commit())
        return Result(kEncodedFileCannotWrite, out.GetLastError());
    return Result(kEncodedFileOk);
}

EncodedFileResult ProbeEncodedFileType(const wxString& fileName, const wxArrayString& candidates, int& index)
{
    index = -1;
    if (candidates.empty())
        return Result(kEncodedFileOk);
    if (const int code = CheckFileExists(fileName))
        return Result(code);
    size_t M = 0;
    for (const wxString& candidate : candidates)
        M = std::max(M, candidate.length());
    if (M == 0)
        return Result(kEncodedFileOk);

    const int fd = OpenForReading(fileName);
    if (fd < 0)
        return Result(kEncodedFileCannotOpen, errno);
    FdCloser closer(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) >= (uint64_t(1) << 32))
        return Result(kEncodedFileBadSize);
    std::string head(kLibraryFormatTagLength + M, '\0');
    head.resize(ReadUpTo(fd, head.data(), head.size()));
    closer.Close();

    if (head.size() < kLibraryFormatTagLength ||
        head.compare(0, kLibraryFormatTagLength, kLibraryFormatTag) != 0)
        return Result(kEncodedFileBadFormatTag);
    const wxString kind(head.data() + kLibraryFormatTagLength, wxConvISO8859_1,
                        head.size() - kLibraryFormatTagLength);
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (kind.StartsWith(candidates[i]))
        {
            index = static_cast<int>(i);
            break;
        }
    }
    return Result(kEncodedFileOk);
}

wxString GetEncodedFileResultText(int code, const wxString& fileName)
{
    using namespace qzx::StandardTexts;
    switch (code)
    {
    case kEncodedFileOk:
        return wxString();
    case kEncodedFileCannotCreate:
        return ErrorFileCreate.Format1(fileName);
    case kEncodedFileCannotWrite:
        return ErrorFileWrite.Format1(fileName);
    case kEncodedFileCannotOpen:
        return ErrorFileOpen.Format1(fileName);
    case kEncodedFileCannotRead:
        return ErrorFileRead.Format1(fileName);
    case kEncodedFileNotFound:
        return ErrorFileNotFound.Format1(fileName);
    case kEncodedFileNotAFile:
        return ErrorFileNotAFile.Format1(fileName);
    case kEncodedFileBadSize:
        return ErrorFileSize.Format1(fileName);
    case kEncodedFileBadFormatTag:
        return ErrorFileType.Format1(fileName);
    case kEncodedFileBadKindTag:
        return ErrorFileHeader2.Format1(fileName);
    case kEncodedFileNoEntry:
        return ErrorZipEntry.Format1(fileName);
    case kEncodedFileShortEntry:
        return ErrorZipSize.Format1(fileName);
    case kEncodedFileBufferSize:
        return ErrorSetBufSize.Format1(fileName);
    default:
        return ErrorUnknown.Format1(fileName);
    }
}

wxString FormatEncodedFileResult(const EncodedFileResult& result, const wxString& fileName)
{
    return AddSystemErrorLine(GetEncodedFileResultText(result.code, fileName), result.systemError);
}
