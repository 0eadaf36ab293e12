/*
 * Checks that the streaming UTF-16LE decoder gives the same text however its input is cut. Bytes
 * go in through Feed, which may end in the middle of a unit or of a surrogate pair, and Finish
 * settles what is still pending. The tests cut a short mixed text at all positions, then aim at
 * the end of the decoder's buffer and at the places where its fast path has to stop.
 */
#include "common.wx/base/system/Utf16LEDecoder.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The cuts are byte offsets with first <= second <= bytes.size(); otherwise the unsigned
// differences wrap around. Equal offsets feed an empty piece, which must change nothing.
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
// Each lone surrogate becomes one U+FFFD. In two high surrogates followed by a low one, the first
// is alone and the second forms the pair. The last high surrogate has no successor, so its
// replacement can come no earlier than Finish.
const wxString kMixedText = L"a\U0001F600\uFFFDb\uFFFD\u00E4\uFFFD\U0001F600\uFFFD";
} // namespace

TEST(Utf16LEDecoder, PiecesCutAnywhereDecodeAsTheWhole)
{
    // The additions leave the text unchanged: "z" is half a unit and is dropped, and the zero unit
    // ends the text before "c".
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
    // 8191 units fill 16382 bytes, so the first pair has its high half at 16382 and its low half
    // at 16384. The cuts at 16383, 16384 and 16385 fall inside the high half, between the halves
    // and inside the low half.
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

TEST(Utf16LEDecoder, SpecialUnitsAnywhereInALongRun)
{
    // Units the fast path of plain units must stop at, or must keep, at every place of its blocks
    // and around the end of the decoder's buffer.
    const struct
    {
        std::string unit;
        wxString text; // what the unit decodes to; the zero unit ends the text
        bool ends;
    } cases[] = {
        {std::string("\0\0", 2), "", true},
        {std::string("\x00\xD8", 2), wxString(L"\uFFFD"), false},
        {std::string("\xFF\xDF", 2), wxString(L"\uFFFD"), false},
        {std::string("\x3D\xD8\x00\xDE", 4), wxString(L"\U0001F600"), false},
        {std::string("\xFF\xD7", 2), wxString(L"\uD7FF"), false},
        {std::string("\x00\xE0", 2), wxString(L"\uE000"), false},
        {std::string("\xFF\xFF", 2), wxString(L"\uFFFF"), false},
        {std::string("\x01\x00", 2), wxString(L"\u0001"), false},
    };
    std::vector<size_t> places;
    for (size_t at = 0; at < 40; ++at)
        places.push_back(at);
    for (size_t at = 8180; at < 8200; ++at)
        places.push_back(at);
    for (const auto& c : cases)
        for (const size_t at : places)
        {
            // The unit goes in after letter number at, and 36 more letters follow, so a long plain
            // run comes after it too.
            const size_t length = at + 37;
            std::string bytes;
            wxString expected;
            for (size_t i = 0; i < length; ++i)
            {
                const char letter = static_cast<char>('a' + i % 26);
                bytes += std::string{letter, '\0'};
                if (i == at)
                    bytes += c.unit;
                // After a zero unit no later letter may appear, even when it arrives in a later
                // piece.
                if (!c.ends || i <= at)
                    expected += letter;
                if (i == at)
                    expected += c.text;
            }
            ASSERT_EQ(DecodeInPieces(bytes, 0, 0), expected) << "unit at " << at;
            // Letter number at starts at byte 2 * at, so the first cut splits this letter and the
            // second splits the unit behind it. For at = 0 the cuts are 1 and 3.
            ASSERT_EQ(DecodeInPieces(bytes, 2 * at + 1, 2 * at + 3), expected) << "unit at " << at;
        }
}
