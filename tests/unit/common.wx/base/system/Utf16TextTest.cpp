/*
 * Checks the one-shot conversions between wxString and UTF-16LE bytes in both directions. Decoding
 * stops at a zero unit and replaces lone surrogates, whereas encoding keeps zero characters and
 * lone surrogates as they are. The long runs place each special character at successive positions,
 * so that both the block-wise path and the careful one meet it.
 */
#include "common.wx/base/system/Utf16Text.h"

#include "support/FileBytes.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <string>

using qzx::FromUtf16LE;
using qzx::ToUtf16LE;

namespace
{
wxString Decode(const std::string& bytes)
{
    return FromUtf16LE(bytes.data(), bytes.size());
}
} // namespace

TEST(Utf16Text, EncodesSurrogatePairsAndReplacesWhatUtf16Lacks)
{
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00, each
    // written low byte first.
    EXPECT_EQ(testsupport::HexBytes(ToUtf16LE(L"A\u00E4\u20AC\U0001F600")), "41 00 e4 00 ac 20 3d d8 00 de");
    EXPECT_EQ(ToUtf16LE(wxString()), "");
    // Appending must keep what the string already holds.
    std::string out = "x";
    qzx::AppendUtf16LE(out, L"b");
    EXPECT_EQ(out, std::string("xb\0", 3));
}

TEST(Utf16Text, DecodesUpToTheFirstZeroUnit)
{
    // The byte strings contain zeros, so each needs its explicit length; without it the
    // constructor would stop at the first one.
    const struct
    {
        const char* what;
        std::string bytes;
        wxString expected;
    } cases[] = {
        {"plain", std::string("a\0\xE4\0\xAC\x20", 6), L"a\u00E4\u20AC"},
        {"pair", std::string("\x3D\xD8\x00\xDE", 4), L"\U0001F600"},
        {"zero unit ends the text", std::string("a\0\0\0b\0", 6), L"a"},
        {"odd last byte ignored", std::string("a\0b", 3), L"a"},
        {"lone high surrogate",
         std::string("\x3D\xD8"
                     "a\0",
                     4),
         L"\uFFFDa"},
        {"high surrogate at the end", std::string("a\0\x3D\xD8", 4), L"a\uFFFD"},
        {"lone low surrogate",
         std::string("\x00\xDE"
                     "a\0",
                     4),
         L"\uFFFDa"},
        {"two high surrogates", std::string("\x3D\xD8\x3D\xD8\x00\xDE", 6), L"\uFFFD\U0001F600"},
        {"empty", std::string(), L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

TEST(Utf16Text, EncodesEveryKindOfCharacterAnywhereInALongRun)
{
    // Characters the fast path of units below U+10000 must keep, or leave to the careful path, at
    // every place of its blocks.
    const struct
    {
        // Only 0x110000, beyond the last code point, turns into U+FFFD. The test needs a wchar_t
        // of 32 bits, since a narrower one would cut the values from 0x10000 on.
        wxUint32 c;
        std::string units;
    } cases[] = {
        {0x8000, std::string("\x00\x80", 2)},          {0xFFFF, std::string("\xFF\xFF", 2)},
        {0xD800, std::string("\x00\xD8", 2)},          {0x0000, std::string("\0\0", 2)},
        {0x10000, std::string("\x00\xD8\x00\xDC", 4)}, {0x10FFFF, std::string("\xFF\xDB\xFF\xDF", 4)},
        {0x110000, std::string("\xFD\xFF", 2)},
    };
    for (const auto& c : cases)
        for (size_t at = 0; at < 20; ++at)
        {
            std::wstring chars;
            std::string expected;
            for (size_t i = 0; i < at + 11; ++i)
            {
                // The values start at 0x7F00 and pass 0x8000 with the second character (0x8001).
                // The longest run has 30 characters and ends at 0x9C1D, well below the surrogates.
                const wxUint32 plain = 0x7F00 + static_cast<wxUint32>(i) * 0x101; // across the sign bit
                chars += static_cast<wchar_t>(i == at ? c.c : plain);
                expected +=
                    i == at ? c.units : std::string{static_cast<char>(plain), static_cast<char>(plain >> 8)};
            }
            // The byte already there makes the appended units start at an odd offset.
            std::string out = "x";
            qzx::AppendUtf16LE(out, chars.data(), chars.size());
            ASSERT_EQ(out, "x" + expected) << std::hex << c.c << " at " << std::dec << at;
        }
}
