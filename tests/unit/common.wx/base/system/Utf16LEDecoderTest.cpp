#include "common.wx/base/system/Utf16LEDecoder.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
wxString DecodeInPieces(const std::string& bytes, size_t first, size_t second)
{
    wxString text;
    qzx::Utf16LEDecoder decoder(text);
    decoder.Feed(bytes.data(), first);
    decoder.Feed(bytes.data() + first, second - first);
    decoder.Feed(bytes.data() + second, bytes.size() - second);
    decoder.Finish();
    return text;
}

// Surrogate pairs, lone surrogates and plain units, each of which a cut may split.
const std::string kMixed = std::string("a\0"
                                       "\x3D\xD8\x00\xDE"
                                       "\x3D\xD8"
                                       "b\0"
                                       "\x00\xDE"
                                       "\xE4\0"
                                       "\x3D\xD8\x3D\xD8\x00\xDE"
                                       "\x3D\xD8",
                                       22);
const wxString kMixedText = L"a\U0001F600\uFFFDb\uFFFD\u00E4\uFFFD\U0001F600\uFFFD";
} // namespace

TEST(Utf16LEDecoder, PiecesCutAnywhereDecodeAsTheWhole)
{
    const std::string cases[] = {kMixed, kMixed + "z", kMixed + std::string("\0\0c\0", 4)};
    const wxString expected[] = {kMixedText, kMixedText, kMixedText};
    for (size_t c = 0; c < std::size(cases); ++c)
        for (size_t first = 0; first <= cases[c].size(); ++first)
            for (size_t second = first; second <= cases[c].size(); ++second)
                ASSERT_EQ(DecodeInPieces(cases[c], first, second), expected[c])
                    << "case " << c << ", cut at " << first << " and " << second;
}

TEST(Utf16LEDecoder, LongTextKeepsPairsAcrossItsBuffer)
{
    // Plain units up to one before the decoder's buffer size, then pairs across its end.
    std::string bytes;
    wxString expected;
    for (int i = 0; i < 8191; ++i)
    {
        bytes += std::string("x\0", 2);
        expected += L'x';
    }
    for (int i = 0; i < 3; ++i)
    {
        bytes += std::string("\x3D\xD8\x00\xDE", 4);
        expected += wxString(L"\U0001F600");
    }
    for (const size_t cut : {size_t(0), size_t(16383), size_t(16384), size_t(16385), bytes.size()})
        EXPECT_EQ(DecodeInPieces(bytes, cut, cut), expected) << "cut at " << cut;
}
