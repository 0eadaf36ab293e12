/*
 * These tests cover a file format made of a plain format tag, an optional plain kind tag and a
 * scrambled zip archive whose single entry holds UTF-16 text. Some tests write and read back
 * through the functions under test. Others build the bytes with the helpers here, so that a
 * header, a size or a data byte can be set wrong on purpose. Results are checked as a code plus a
 * system error, and failed calls must leave the caller's text and any existing file as they were.
 * Two tests change process-wide settings: one restores the umask, the other sets its limit in a
 * child process.
 */
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/EncodedFileUnits.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/system/Utf16Text.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace
{
qzxEncodedFileHeader ParameterHeader()
{
    qzxEncodedFileHeader header;
    header.kindTag = "PARA";
    header.scrambleParameter = 4711;
    return header;
}

// A zip archive with one entry holding the bytes, as the writer makes it but unscrambled.
std::string MakeArchive(const std::string& entry, int level = -1)
{
    // The inner scope ends the zip stream before the bytes are copied. Close writes the central
    // directory, without which the archive would be incomplete. Level -1 is zlib's default and 0
    // stores the data uncompressed.
    wxMemoryOutputStream out;
    {
        wxZipOutputStream zip(out, level);
        zip.PutNextEntry("file.xml");
        zip.Write(entry.data(), entry.size());
        zip.Close();
    }
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The same call scrambles and unscrambles, since applying it twice with one parameter restores the
// bytes. The string is taken by value because the work is done in place.
std::string Scrambled(std::string bytes, int parameter)
{
    ScrambleEncodedPayload(bytes.data(), bytes.size(), parameter);
    return bytes;
}

// The file a header gives for an unscrambled archive.
std::string EncodedBytes(const qzxEncodedFileHeader& header, const std::string& archive)
{
    // Only the archive is scrambled. The tags stay readable, so they can be checked before
    // anything is unpacked.
    return std::string(header.formatTag.utf8_str()) + std::string(header.kindTag.utf8_str()) +
           Scrambled(archive, header.scrambleParameter);
}

// Sets the uncompressed size that the archive's central directory gives its entry.
std::string WithClaimedSize(std::string archive, uint32_t size)
{
    // In a central directory record the uncompressed size is four bytes at offset 24, lowest byte
    // first. The local header keeps the true values. The archive must contain the record, or the
    // position found is not usable.
    const size_t central = archive.find("PK\x01\x02");
    for (int i = 0; i < 4; ++i)
        archive[central + 24 + i] = static_cast<char>(size >> (8 * i));
    return archive;
}

std::string FlipByte(std::string bytes, size_t at)
{
    // Flipping one bit makes the byte differ whatever it was. The position must lie within the
    // string.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
}

EncodedFileResult Read(const std::string& path, wxString& text,
                       const qzxEncodedFileHeader& header = ParameterHeader())
{
    return ReadEncodedFile(header, path, text);
}

// With the default argument a call also asserts that no system error was reported, not just that
// the code matches.
void ExpectResult(const EncodedFileResult& result, int code, uint32_t systemError = 0)
{
    EXPECT_EQ(result.code, code);
    EXPECT_EQ(result.systemError, systemError);
}
} // namespace

TEST(EncodedFile, RoundTrips)
{
    TempFolder folder;
    const std::string path = folder.File("params.bin");
    // Each line has 28 characters, so the text has 560000 characters or over a million bytes in
    // UTF-16, far more than one 64 KiB piece.
    wxString big;
    for (int i = 0; i < 20000; ++i)
        big += wxString::Format("<parameter id=\"#%08x\"/>\n", i);
    const wxString texts[] = {
        "",
        "<Device type=\"Parameter\"/>",
        wxString::FromUTF8("Grüße ") + wxUniChar(0x1F600) + wxUniChar(0x10FFFF) + "!",
        big,
    };
    for (const wxString& text : texts)
    {
        ExpectResult(WriteEncodedFile(ParameterHeader(), path, text), 0);
        // A preset text tells an empty result from one that was never assigned. Without it the
        // empty case could pass with a reader that does nothing.
        wxString back = "unchanged";
        ExpectResult(Read(path, back), 0);
        EXPECT_EQ(back, text);
    }
}

// A text handed over in pieces of any size, characters above U+FFFF included, reads back whole.
TEST(EncodedFile, TextWrittenInPiecesReadsBackWhole)
{
    TempFolder folder;
    const std::string path = folder.File("pieces.bin");
    wxString text;
    for (int i = 0; i < 5000; ++i)
        text += wxString::Format("<p n=\"%d\">", i) + wxUniChar(0x1F600) + wxString::FromUTF8("ü</p>\n");
    // A size of 1 hands over every character in a call of its own, and the last size hands over
    // the whole text at once. The shorter rest at the end is cut to length by std::min.
    for (const size_t piece : {size_t(1), size_t(7), size_t(40000), text.length()})
    {
        ExpectResult(WriteEncodedFilePieces(ParameterHeader(), path,
                                            [&](const EncodedTextReceiver& receiver)
                                            {
                                                for (size_t at = 0; at < text.length(); at += piece)
                                                    receiver(text.wc_str() + at,
                                                             std::min(piece, text.length() - at));
                                                return true;
                                            }),
                     0);
        wxString back;
        ExpectResult(Read(path, back), 0);
        EXPECT_TRUE(back == text) << piece;
    }
    // A producer that succeeds without handing over anything still gives a complete file, and its
    // text is empty.
    ExpectResult(
        WriteEncodedFilePieces(ParameterHeader(), path, [](const EncodedTextReceiver&) { return true; }), 0);
    wxString back = "unchanged";
    ExpectResult(Read(path, back), 0);
    EXPECT_EQ(back, "");
}

TEST(EncodedFile, ProducerThatFailsLeavesTheFileUntouched)
{
    TempFolder folder;
    const std::string path = folder.File("kept.bin");
    ExpectResult(WriteEncodedFile(ParameterHeader(), path, "old text"), 0);
    // The producer hands over a piece before it returns false, so the writer has already taken new
    // text when it is told to stop. The result is the write error with ECANCELED, and the old file
    // must still be there.
    ExpectResult(WriteEncodedFilePieces(ParameterHeader(), path,
                                        [](const EncodedTextReceiver& receiver)
                                        {
                                            receiver(L"new text", 8);
                                            return false;
                                        }),
                 2, ECANCELED);
    wxString back;
    ExpectResult(Read(path, back), 0);
    EXPECT_EQ(back, "old text");
}

TEST(EncodedFile, LayoutIsTagsThenTheScrambledArchive)
{
    TempFolder folder;
    const std::string path = folder.File("empty.bin");
    ExpectResult(WriteEncodedFile(ParameterHeader(), path, ""), 0);
    std::string bytes = ReadFileBytes(path);
    // The two tags take 7 and 4 bytes, so the archive starts at offset 11.
    ASSERT_GT(bytes.size(), 11u);
    EXPECT_EQ(bytes.substr(0, 11), "qzXDPV1PARA");
    EXPECT_NE(bytes.substr(11, 4), "PK\x03\x04"); // scrambled
    const std::string archive = Scrambled(bytes.substr(11), 4711);
    EXPECT_EQ(archive.substr(0, 4), "PK\x03\x04");

    // An empty text is an entry with only the byte-order mark; the comment is the entry name.
    wxMemoryInputStream in(archive.data(), archive.size());
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetName(), "file.xml");
    EXPECT_EQ(entry->GetSize(), 2);
    char mark[2] = {};
    zip.Read(mark, 2);
    EXPECT_EQ(std::string(mark, 2), "\xFF\xFE");
    EXPECT_EQ(zip.GetComment(), "file.xml");
}

TEST(EncodedFile, EntryNameAndEmptyKindTag)
{
    TempFolder folder;
    const std::string path = folder.File("scope.bin");
    qzxEncodedFileHeader header;
    header.entryName = "scope.xml";
    ExpectResult(WriteEncodedFile(header, path, "x"), 0);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 7), "qzXDPV1");
    // With an empty kind tag the archive follows directly after the 7 bytes of the format tag.
    const std::string archive = Scrambled(bytes.substr(7), header.scrambleParameter);
    // A zip local header has 30 fixed bytes, and the entry name comes right after them.
    EXPECT_EQ(archive.substr(30, 9), "scope.xml"); // the local header's name
    wxString text;
    ExpectResult(Read(path, text, header), 0);
    EXPECT_EQ(text, "x");
}

TEST(EncodedFile, EntryTextRules)
{
    TempFolder folder;
    const std::string path = folder.File("entry.bin");
    // The lengths are given explicitly because the entries contain zero bytes, at which a plain
    // literal would end. In the last case the bytes 00 D8 are the unit D800, a high surrogate
    // without its partner, which reads as U+FFFD.
    const struct
    {
        std::string entry;
        wxString text;
    } cases[] = {
        {std::string("\xFF\xFE"
                     "a\0b\0\0\0c\0",
                     10),
         "ab"},                           // cut at the zero unit
        {std::string("a\0b\0", 4), "ab"}, // no byte-order mark
        {std::string("a\0b", 3), "a"},    // an odd last byte is dropped
        {std::string("\xFF", 1), ""},     // too short for a mark, no whole unit
        {std::string("\xFF\xFE\x00\xD8"
                     "a\0",
                     6),
         wxString(wxUniChar(0xFFFD)) + "a"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteFileBytes(path, EncodedBytes(ParameterHeader(), MakeArchive(c.entry))));
        wxString text;
        ExpectResult(Read(path, text), 0);
        EXPECT_EQ(text, c.text) << testsupport::HexBytes(c.entry);
        // The units read undecoded give the same text.
        std::u16string units;
        ExpectResult(ReadEncodedFileUnits(ParameterHeader(), path, units), 0);
        // The conversion takes a length in bytes, hence two for each unit.
        EXPECT_EQ(qzx::FromUtf16LE(units.data(), 2 * units.size()), c.text) << testsupport::HexBytes(c.entry);
    }
}

TEST(EncodedFile, EntriesOfAnySizeStoredOrDeflated)
{
    // Sizes around the reader's 64 KiB pieces, each stored, deflated and deflated hard.
    TempFolder folder;
    const std::string path = folder.File("sizes.bin");
    constexpr size_t kPiece = 64 * 1024;
    // The sizes lie just below, at and just above one piece, and above three pieces. The odd ones
    // also split the last unit.
    for (const size_t size :
         {size_t(0), size_t(2), size_t(5), kPiece - 1, kPiece, kPiece + 1, 3 * kPiece + 7})
        for (const int level : {0, -1, 9})
        {
            std::string entry;
            wxString expected;
            for (size_t i = 0; entry.size() + 2 <= size; ++i)
            {
                // The units run from 0x20 to at most 0xD01F. None is zero, which would cut the
                // text, none is a surrogate, which could be replaced, and none is a byte-order
                // mark.
                const unsigned unit = 0x20 + (i * 7919) % 0xD000; // plain units, poorly compressible
                entry += static_cast<char>(unit);
                entry += static_cast<char>(unit >> 8);
                expected += wxUniChar(unit);
            }
            // For an odd size this adds one byte that belongs to no whole unit. With size 5 the
            // entry is two units and a "z", and the expected text has two characters.
            entry.resize(size, 'z');
            ASSERT_TRUE(WriteFileBytes(path, EncodedBytes(ParameterHeader(), MakeArchive(entry, level))));
            wxString text = "unchanged";
            ExpectResult(Read(path, text), 0);
            EXPECT_EQ(text, expected) << size << " bytes, level " << level;
            std::u16string units;
            ExpectResult(ReadEncodedFileUnits(ParameterHeader(), path, units), 0);
            EXPECT_EQ(qzx::FromUtf16LE(units.data(), 2 * units.size()), expected) << size << " bytes";
        }
}

TEST(EncodedFile, SizeBoundaries)
{
    TempFolder folder;
    const std::string path = folder.File("short.bin");
    wxString text = "unchanged";
    // These 11 bytes are the two tags and nothing else. The size check lets them pass and the
    // empty archive fails later, while one byte less is already a bad size.
    ASSERT_TRUE(WriteFileBytes(path, "qzXDPV1PARA"));
    ExpectResult(Read(path, text), kEncodedFileNoEntry); // F + K bytes pass the size check
    ASSERT_TRUE(WriteFileBytes(path, "qzXDPV1PAR"));
    ExpectResult(Read(path, text), kEncodedFileBadSize);
    ASSERT_TRUE(WriteFileBytes(path, ""));
    ExpectResult(Read(path, text), kEncodedFileBadSize);
    EXPECT_EQ(text, "unchanged");
}

TEST(EncodedFile, FormatTagIsCheckedBeforeTheKindTag)
{
    TempFolder folder;
    const std::string path = folder.File("tags.bin");
    const std::string archive = MakeArchive(std::string("\xFF\xFEx\0", 4));
    // The first head has both tags wrong and must report the format tag, which shows the order of
    // the checks.
    const struct
    {
        std::string head;
        int code;
    } cases[] = {
        {"qzXDPV2MOTO", kEncodedFileBadFormatTag},
        {"QZXDPV1PARA", kEncodedFileBadFormatTag}, // case-sensitive
        {"qzXDPV1MOTO", kEncodedFileBadKindTag},
        {"qzXDPV1para", kEncodedFileBadKindTag},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteFileBytes(path, c.head + Scrambled(archive, 4711)));
        wxString text;
        ExpectResult(Read(path, text), c.code);
    }
    // A header without kind tag checks nothing after the format tag.
    qzxEncodedFileHeader plain;
    // The parameter must still match the one used for scrambling, because it is not stored in a
    // tag.
    plain.scrambleParameter = 4711;
    ASSERT_TRUE(WriteFileBytes(path, "qzXDPV1" + Scrambled(archive, 4711)));
    wxString text;
    ExpectResult(Read(path, text, plain), 0);
    EXPECT_EQ(text, "x");
}

TEST(EncodedFile, MissingFileAndFolder)
{
    TempFolder folder;
    wxString text = "unchanged";
    ExpectResult(Read(folder.File("none.bin"), text), kEncodedFileNotFound);
    ExpectResult(Read(folder.Path(), text), kEncodedFileNotAFile);
    ExpectResult(Read("/dev/null", text), kEncodedFileNotAFile); // never a device or a pipe
    EXPECT_EQ(text, "unchanged");
    // The codes are those of the table in ResultTexts: 6 for something that is not a file, 5 for a
    // file not found. An empty name counts as not found.
    EXPECT_EQ(CheckFileExists(folder.Path()), 6);
    EXPECT_EQ(CheckFileExists(""), 5);
}

TEST(EncodedFile, DamagedArchives)
{
    TempFolder folder;
    const std::string path = folder.File("damaged.bin");
    const std::string entry = "\xFF\xFE" + std::string(4000, 'a');
    const std::string archive = MakeArchive(entry);
    // The true entry has 4002 bytes, and the claimed sizes lie above and below that. Offsets 45
    // and 100 are past the 38 bytes that the local header and the name take, so the flips do not
    // touch those. A stored entry keeps its length after a flip, so only its checksum can show the
    // damage.
    const struct
    {
        const char* what;
        std::string archive;
        int code;
    } cases[] = {
        {"claims 4 GiB", WithClaimedSize(archive, 0xFFFFFFF0u), kEncodedFileBufferSize},
        {"claims more than it holds", WithClaimedSize(archive, uint32_t(entry.size() + 100)),
         kEncodedFileShortEntry},
        {"no central directory", archive.substr(0, archive.find("PK\x01\x02")), kEncodedFileNoEntry},
        {"garbage", std::string(200, '\x5A'), kEncodedFileNoEntry},
        {"flipped data", FlipByte(archive, 45), kEncodedFileShortEntry},
        {"stored entry with a wrong byte", FlipByte(MakeArchive(entry, 0), 100), kEncodedFileShortEntry},
        {"claims less than it holds", WithClaimedSize(archive, uint32_t(entry.size() - 2)),
         kEncodedFileShortEntry},
        {"stored entry claims more", WithClaimedSize(MakeArchive(entry, 0), uint32_t(entry.size() + 2)),
         kEncodedFileShortEntry},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteFileBytes(path, EncodedBytes(ParameterHeader(), c.archive)));
        wxString text = "unchanged";
        const EncodedFileResult result = Read(path, text);
        EXPECT_EQ(result.code, c.code) << c.what;
        // Data that was unpacked before the damage showed must not reach the caller.
        EXPECT_EQ(text, "unchanged") << c.what;
    }
}

TEST(EncodedFile, Probe)
{
    TempFolder folder;
    const std::string path = folder.File("probe.bin");
    ASSERT_TRUE(WriteFileBytes(path, "qzXDPV1MOTOR..."));
    wxArrayString none;
    // The preset 7 shows that the index is reset to -1 even when there are no candidates.
    int index = 7;
    ExpectResult(ProbeEncodedFileType(folder.File("missing"), none, index), 0); // the file is not looked at
    EXPECT_EQ(index, -1);

    // The file holds the 8 bytes "MOTOR..." after the format tag. A candidate matches when those
    // bytes begin with it, so "MOTO" and "MOTOR" both fit and the order of the list decides.
    const struct
    {
        std::vector<wxString> candidates;
        int index;
    } cases[] = {
        {{"PARA", "MOTO", "UPDT"}, 1},
        {{"MOTOR", "MOTO"}, 0}, // both match: the first in the list
        {{"MOTO", "MOTOR"}, 0},
        {{"PARA", "MOTORS"}, -1}, // longer than what the file holds after the tag
        {{"MOTOR...XYZ"}, -1},    // bytes missing from a short file match nothing
        {{"", ""}, 0},            // no candidate has a length: nothing is read
    };
    for (const auto& c : cases)
    {
        wxArrayString candidates;
        for (const wxString& candidate : c.candidates)
            candidates.Add(candidate);
        ExpectResult(ProbeEncodedFileType(path, candidates, index), 0);
        // For the row with empty candidates the expected index is -1, whatever its index column
        // holds.
        EXPECT_EQ(index, c.candidates[0].empty() ? -1 : c.index) << c.candidates[0];
    }

    wxArrayString candidates;
    candidates.Add("PARA");
    ExpectResult(ProbeEncodedFileType(folder.Path(), candidates, index), kEncodedFileNotAFile);
    ExpectResult(ProbeEncodedFileType(folder.File("missing"), candidates, index), kEncodedFileNotFound);
    // Six bytes are too few for the format tag. The probe reports that as a bad format tag,
    // whereas ReadEncodedFile reports a bad size for a file that is too short.
    ASSERT_TRUE(WriteFileBytes(path, "qzXDPV"));
    ExpectResult(ProbeEncodedFileType(path, candidates, index), kEncodedFileBadFormatTag);
    ASSERT_TRUE(WriteFileBytes(path, "qzXDPV2PARA"));
    ExpectResult(ProbeEncodedFileType(path, candidates, index), kEncodedFileBadFormatTag);
    EXPECT_EQ(index, -1);
}

TEST(EncodedFile, ResultTexts)
{
    // Codes 10 to 12 share their wording and differ only in the number. Codes outside 0 to 12 get
    // the general text.
    const struct
    {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "E10202 Unable to create file 'f.bin'!"},
        {2, "E10205 Unable to write to file 'f.bin'!"},
        {3, "E10203 Unable to open file 'f.bin'!"},
        {4, "E10204 Unable to read from file 'f.bin'!"},
        {5, "E10200 File 'f.bin' not found!"},
        {6, "E10211 Incorrect file system object. 'f.bin' is not a file!"},
        {7, "E10207 Invalid size. File = 'f.bin'!"},
        {8, "E10208 Invalid type. File = 'f.bin'!"},
        {9, "E10210 Invalid file header. File = 'f.bin'!"},
        {10, "E10501 Unable to decrypt file 'f.bin'!"},
        {11, "E10502 Unable to decrypt file 'f.bin'!"},
        {12, "E10503 Unable to decrypt file 'f.bin'!"},
        {99, "Internal error."},
        {-1, "Internal error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetEncodedFileResultText(c.code, "f.bin"), c.text) << c.code;
}

TEST(EncodedFile, NewFileModeAndUncreatableFile)
{
    TempFolder folder;
    // The mode of a new file depends on the umask, so it is fixed here: 0666 without 022 is 0644.
    // The mask belongs to the whole process and is put back before any further check can end the
    // test.
    const mode_t old = umask(022);
    ExpectResult(WriteEncodedFile(ParameterHeader(), folder.File("mode.bin"), "x"), 0);
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(folder.File("mode.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    // Both cases give the same code, and only the system error tells a missing parent folder from
    // a target that is itself a folder.
    ExpectResult(WriteEncodedFile(ParameterHeader(), folder.File("missing/x.bin"), "x"),
                 kEncodedFileCannotCreate, ENOENT);
    ExpectResult(WriteEncodedFile(ParameterHeader(), folder.Path(), "x"), kEncodedFileCannotCreate, EISDIR);
}

TEST(EncodedFile, FailedSaveLeavesTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.File("keep.bin");
    ASSERT_EQ(WriteEncodedFile(ParameterHeader(), path, "old text").code, 0);
    const std::string before = ReadFileBytes(path);

    // The child may write no file larger than 4 KiB, so the save of a large text fails part-way.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write fail with EFBIG, which the writer can then report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        wxString text;
        for (int i = 0; i < 100000; ++i)
            text += wxString::Format("%d,", i * 7919);
        const EncodedFileResult result = WriteEncodedFile(ParameterHeader(), path, text);
        // The exit status carries the verdict to the parent: 0 only if both the code and the
        // system error are as expected. _exit also keeps the child from going on to run the
        // remaining tests.
        _exit(result.code == kEncodedFileCannotWrite && result.systemError == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The bytes are compared first, then the file is read, so it is both unchanged and still
    // usable.
    EXPECT_EQ(ReadFileBytes(path), before);
    wxString text;
    ExpectResult(Read(path, text), 0);
    EXPECT_EQ(text, "old text");
    EXPECT_EQ(CheckFileExists(path), 0);
}

TEST(EncodedFile, ResultMessageWithSystemError)
{
    // The wording of a system error comes from the system, so the expected message is built from
    // it instead of being spelled out.
    const wxString noFile = FormatSystemError(ENOENT);
    ASSERT_FALSE(noFile.empty());
    // ENOENT is 2, shown as eight hex digits, and the system's text goes on a second line.
    EXPECT_EQ(FormatEncodedFileResult({3, ENOENT}, "f.bin"),
              "E10203 Unable to open file 'f.bin'!\nSystem error #00000002H - '" + noFile + "'.");
    EXPECT_EQ(FormatEncodedFileResult({5, 0}, "f.bin"), "E10200 File 'f.bin' not found!");
    EXPECT_EQ(FormatEncodedFileResult({0, 0}, "f.bin"), "");
    // With code 0 there is no first line, so the message starts with the system error. A number
    // the system does not know leaves the quotes empty.
    EXPECT_EQ(FormatEncodedFileResult({0, 0x1234ABCD}, "f.bin"), "System error #1234ABCDH - ''.");
}
