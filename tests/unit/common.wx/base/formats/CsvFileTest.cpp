/*
 * These tests write CSV files through CsvFileSequential and read them through CsvTextFile,
 * comparing raw bytes or parsed fields. The writer puts out UTF-16 with a byte-order mark and
 * separates fields until the line is ended, by EndLine or by closing. By default it replaces the
 * target only on closing, while in direct mode the bytes reach the file as they are written. The
 * reader joins quoted fields that run over several lines, and what is written to it stays in
 * memory. Each test works in its own temporary folder.
 */
#include "common.wx/base/formats/CsvFileSequential.h"
#include "common.wx/base/formats/CsvTextFile.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/strconv.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testsupport::HexBytes;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace
{
// A zero byte after each character gives UTF-16 in little-endian order, which holds for ASCII
// input only.
std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// The one array is handed to every ReadFields call, so each line's fields are copied out before
// the next read.
std::vector<std::vector<wxString>> ReadAll(qzx::CsvFile& file)
{
    std::vector<std::vector<wxString>> lines;
    wxArrayString fields;
    while (!file.Eof())
    {
        file.ReadFields(fields);
        lines.emplace_back(fields.begin(), fields.end());
    }
    return lines;
}
} // namespace

TEST(CsvFileSequential, WritesUtf16WithMarkAndCrLf)
{
    TempFolder folder;
    const std::string path = folder.File("out.csv");
    qzx::CsvFileSequential csv;
    csv.SetSeparator(";");
    ASSERT_TRUE(csv.Create(path));
    EXPECT_TRUE(csv.WriteField("1,5"));
    EXPECT_TRUE(csv.WriteField("x\"y"));
    EXPECT_TRUE(csv.EndLine());
    // WriteText, unlike WriteField, puts a backslash before "12", which marks the digits as text.
    // "abc" needs no mark and is written as it stands.
    EXPECT_TRUE(csv.WriteText("12"));
    EXPECT_TRUE(csv.WriteText("abc"));
    ASSERT_TRUE(csv.Close()); // ends the open line
    EXPECT_EQ(ReadFileBytes(path), "\xFF\xFE" + Utf16("1,5;\"x\"\"y\"\r\n\\12;abc\r\n"));
    EXPECT_EQ(HexBytes(ReadFileBytes(path).substr(0, 2)), "ff fe");
    // The last four bytes are CR and LF as two 16-bit units, so the line end is encoded like the
    // rest of the text.
    EXPECT_EQ(HexBytes(ReadFileBytes(path).substr(ReadFileBytes(path).size() - 4)), "0d 00 0a 00");
}

TEST(CsvFileSequential, CloseAfterEndLineAndRawTextAddNothing)
{
    TempFolder folder;
    const std::string path = folder.File("raw.csv");
    qzx::CsvFileSequential csv(path);
    csv.SetSeparator(",");
    ASSERT_TRUE(csv.Create());
    csv.WriteField(""); // an empty first field still gets its separator after it
    csv.WriteField("b");
    csv.EndLine();
    // Raw text does not open a line, so Close has no line to end and adds no CR LF.
    csv.WriteRaw("free text");
    ASSERT_TRUE(csv.Close());
    EXPECT_EQ(ReadFileBytes(path), "\xFF\xFE" + Utf16(",b\r\nfree text"));
}

TEST(CsvFileSequential, ReplacesTheOldFileOnlyWhenClosed)
{
    TempFolder folder;
    const std::string path = folder.File("keep.csv");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    {
        // The inner scope matters: the destructor closes the file, which ends the open line and
        // puts the new content in place of "old".
        qzx::CsvFileSequential csv(path);
        csv.SetSeparator(",");
        ASSERT_TRUE(csv.Create());
        csv.WriteField("new");
        EXPECT_EQ(ReadFileBytes(path), "old");
    }
    EXPECT_EQ(ReadFileBytes(path), "\xFF\xFE" + Utf16("new\r\n"));

    // A folder cannot be replaced by a file, so Create has to fail and leave the object closed.
    qzx::CsvFileSequential folderAsFile(folder.Path());
    EXPECT_FALSE(folderAsFile.Create());
    EXPECT_FALSE(folderAsFile.IsOpened());
}

TEST(CsvFileSequential, DirectModeKeepsWhatWasWrittenWhenTheProgramDies)
{
    TempFolder folder;
    const std::string path = folder.File("log.csv");
    ASSERT_TRUE(WriteFileBytes(path, "an older and longer log"));

    // The child is killed mid-line, without closing the file or running any destructor.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // SIGKILL cannot be caught, so anything still held in the process's memory is lost. Only
        // what the writer has already passed to the system can be found by the parent. If a write
        // fails, _exit(1) ends the child normally, and the parent's check for death by a signal
        // then fails.
        qzx::CsvFileSequential log;
        log.SetWriteMode(qzx::CsvFileSequential::WriteMode::Direct);
        log.SetSeparator(",");
        if (!log.Create(path) || !log.WriteField("1") || !log.WriteField("a b") || !log.EndLine() ||
            !log.WriteField("2"))
            _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The second line has its first field but no line end, just as it stood when the child died.
    EXPECT_EQ(ReadFileBytes(path), "\xFF\xFE" + Utf16("1,a b\r\n2"));

    // Closing ends the open line; the file keeps the mode it had.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    qzx::CsvFileSequential log(path);
    log.SetWriteMode(qzx::CsvFileSequential::WriteMode::Direct);
    log.SetSeparator(";");
    ASSERT_TRUE(log.Create());
    log.WriteText("12");
    // The bytes are read while the log is still open, so the text must be in the file before Close
    // adds the line end.
    EXPECT_EQ(ReadFileBytes(path), "\xFF\xFE" + Utf16("\\12"));
    EXPECT_TRUE(log.Close());
    EXPECT_EQ(ReadFileBytes(path), "\xFF\xFE" + Utf16("\\12\r\n"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(CsvFileSequential, DirectModeWritesOnlyRegularFiles)
{
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The three paths are a folder, a pipe and a file in a folder that does not exist. A plain
    // open of a pipe for writing waits for a reader, and there is none here, so Create must refuse
    // the pipe without such a wait.
    for (const std::string& path : {folder.Path(), fifo, folder.File("missing/log.csv")})
    {
        qzx::CsvFileSequential log(path);
        log.SetWriteMode(qzx::CsvFileSequential::WriteMode::Direct);
        EXPECT_FALSE(log.Create()) << path;
        EXPECT_FALSE(log.IsOpened()) << path;
        EXPECT_NE(log.GetLastError(), 0) << path;
    }
}

TEST(CsvTextFile, ReadsBackWhatTheWriterWrote)
{
    TempFolder folder;
    const std::string path = folder.File("round.csv");
    // The texts cover what the writer has to mark, escape or quote: digits, a leading minus or
    // backslash, a tab that is also the separator, and quotes. The last one lies above U+FFFF and
    // takes two UTF-16 units.
    const std::vector<wxString> texts = {"12",
                                         "-x",
                                         "abc",
                                         "a\tb",
                                         "say \"hi\"",
                                         "it's",
                                         "\\lead",
                                         "a\\nb",
                                         wxString::FromUTF8("Grüße"),
                                         wxString(wxUniChar(0x1F600))};
    {
        qzx::CsvFileSequential csv(path);
        csv.SetSeparator("\t");
        ASSERT_TRUE(csv.Create());
        for (const wxString& text : texts)
            csv.WriteText(text);
        csv.EndLine();
        csv.WriteField("multi\nline");
        csv.WriteField("end");
    }
    qzx::CsvTextFile csv(path);
    ASSERT_TRUE(csv.Open());
    EXPECT_EQ(csv.GetSeparator(), "\t"); // detected from the first line
    const auto lines = ReadAll(csv);
    ASSERT_EQ(lines.size(), 2u);
    std::vector<wxString> expected = texts;
    expected[7] = "a\nb"; // a backslash and n within a text become a line feed
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[1], (std::vector<wxString>{"multi\nline", "end"}));
}

TEST(CsvTextFile, QuotedFieldOverSeveralLinesReadsAsOne)
{
    TempFolder folder;
    const std::string path = folder.File("join.csv");
    // The file has four physical lines but two records. Inside the quotes both CR LF and a bare LF
    // come back as one line feed.
    ASSERT_TRUE(WriteFileBytes(path, "a,\"one\r\ntwo\nthree\",b\r\nc,d\n"));
    qzx::CsvTextFile csv(path, "", "\"");
    ASSERT_TRUE(csv.Open());
    EXPECT_EQ(csv.GetLineCount(), 2u);
    const auto lines = ReadAll(csv);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<wxString>{"a", "one\ntwo\nthree", "b"}));
    EXPECT_EQ(lines[1], (std::vector<wxString>{"c", "d"}));
    wxArrayString fields;
    EXPECT_TRUE(csv.ReadFields(fields)); // past the end: empty, still true
    EXPECT_TRUE(fields.empty());
    EXPECT_EQ(csv.ReadLine(), "");
}

TEST(CsvTextFile, StrayQuoteTakesTheRestOfTheFileOnce)
{
    TempFolder folder;
    const std::string path = folder.File("stray.csv");
    // The quote after b is never closed, so all 20001 physical lines join into one record.
    // Splitting that record keeps "a", empties the field with the quote and drops the rest.
    std::string text = "a,b\"c\n";
    for (int i = 0; i < 20000; ++i)
        text += "x,y\n";
    ASSERT_TRUE(WriteFileBytes(path, text));
    qzx::CsvTextFile csv(path, ",", "\"");
    ASSERT_TRUE(csv.Open());
    EXPECT_EQ(csv.GetLineCount(), 1u);
    wxArrayString fields;
    csv.ReadFields(fields);
    EXPECT_EQ(std::vector<wxString>(fields.begin(), fields.end()), (std::vector<wxString>{"a", ""}));
}

TEST(CsvTextFile, FirstFieldLosesAMarkCharacter)
{
    TempFolder folder;
    const std::string path = folder.File("bom.csv");
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // the last escape would swallow the "a".
    ASSERT_TRUE(WriteFileBytes(path, "\xEF\xBB\xBF"
                                     "a;b\n"));
    qzx::CsvTextFile csv(path);
    ASSERT_TRUE(csv.Open(wxConvUTF8)); // this converter keeps the mark as a character
    EXPECT_EQ(ReadAll(csv), (std::vector<std::vector<wxString>>{{"a", "b"}}));
}

TEST(CsvTextFile, WritesOnlyIntoItsLinesAndCreatesNoExistingFile)
{
    TempFolder folder;
    const std::string path = folder.File("mem.csv");
    qzx::CsvTextFile csv(path, ",", "\"");
    ASSERT_TRUE(csv.Create());
    // CsvFileSequential writes ",b" for the same two calls, so the two classes differ for an empty
    // first field.
    csv.WriteField("");
    csv.WriteField("b");
    EXPECT_EQ(csv.GetPendingLine(), "b"); // an empty first field leaves no trace
    csv.EndLine();
    EXPECT_EQ(csv.GetLineCount(), 1u);
    csv.Close();
    EXPECT_EQ(ReadFileBytes(path), ""); // the lines are discarded
    qzx::CsvTextFile again(path);
    EXPECT_FALSE(again.Create()); // the file exists
    EXPECT_FALSE(qzx::CsvTextFile(folder.File("none.csv")).Open());
}
