/*
 * Runs the build tool that converts UTF-8 text to UTF-16LE and compares its output byte for byte.
 * Good input gets a byte order mark and CR LF line ends; invalid UTF-8 or a missing input must
 * give exit code 1 and leave an existing output file as it was.
 */
#include "support/BuildTool.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::HexBytes;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace
{
// Runs the build's generator of UTF-16LE text files; its exit code, or -1 when it did not run.
int MakeUtf16Text(const std::string& input, const std::string& output)
{
    return testsupport::RunBuildTool("make_utf16_text", {input, output});
}
} // namespace

TEST(MakeUtf16Text, WritesUtf16WithByteOrderMarkAndCrLf)
{
    TempFolder folder;
    const struct
    {
        std::string utf8;
        std::string utf16;
    } cases[] = {
        {"a,b\n", "ff fe 61 00 2c 00 62 00 0d 00 0a 00"},
        {"x\r\ny", "ff fe 78 00 0d 00 0a 00 79 00"},                               // CR LF stays one line end
        {"\xEF\xBB\xBFz\n\n", "ff fe 7a 00 0d 00 0a 00 0d 00 0a 00"},              // UTF-8 mark dropped
        {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", "ff fe fc 00 ac 20 3d d8 00 de"}, // ü € and a surrogate pair
        {"", "ff fe"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteFileBytes(folder.File("in.csv"), c.utf8));
        ASSERT_EQ(MakeUtf16Text(folder.File("in.csv"), folder.File("out.csv")), 0) << c.utf8;
        EXPECT_EQ(HexBytes(ReadFileBytes(folder.File("out.csv"))), c.utf16) << c.utf8;
    }
}

TEST(MakeUtf16Text, RefusesInvalidUtf8AndKeepsTheOutput)
{
    TempFolder folder;
    // Written once before the loop, so a single refused input that touches the output shows up.
    ASSERT_TRUE(WriteFileBytes(folder.File("out.csv"), "old"));
    // In order: a stray continuation byte after a good line, an overlong slash, a surrogate, a
    // value above U+10FFFF, a cut-off sequence and a byte that UTF-8 never uses.
    for (const std::string bad :
         {"ok\n\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"})
    {
        ASSERT_TRUE(WriteFileBytes(folder.File("in.csv"), bad));
        // Exactly 1, because -1 would mean that the tool did not run.
        EXPECT_EQ(MakeUtf16Text(folder.File("in.csv"), folder.File("out.csv")), 1) << HexBytes(bad);
        EXPECT_EQ(ReadFileBytes(folder.File("out.csv")), "old");
    }
    EXPECT_EQ(MakeUtf16Text(folder.File("missing.csv"), folder.File("out.csv")), 1);
}
