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
    EXPECT_EQ(testsupport::HexBytes(ToUtf16LE(L"A\u00E4\u20AC\U0001F600")), "41 00 e4 00 ac 20 3d d8 00 de");
    EXPECT_EQ(ToUtf16LE(wxString()), "");
    std::string out = "x";
    qzx::AppendUtf16LE(out, L"b");
    EXPECT_EQ(out, std::string("xb\0", 3));
}

TEST(Utf16Text, DecodesUpToTheFirstZeroUnit)
{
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
