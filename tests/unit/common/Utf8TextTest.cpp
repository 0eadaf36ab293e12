/*
 * Runs DecodeUtf8CodePoint over whole strings through a helper that gathers code points until the
 * text ends or a sequence is refused. The tests cover sequences of each length and the ways in
 * which one can be invalid.
 */
#include "common/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The code points of the whole text, or the position of the first invalid sequence as -1 - pos.
std::vector<int64_t> Decode(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::vector<int64_t> out;
    size_t pos = 0;
    while (pos < text.size())
    {
        uint32_t c = 0;
        const size_t before = pos;
        // Success has to move pos forward, otherwise this loop would not end.
        if (!DecodeUtf8CodePoint(bytes, text.size(), pos, c))
        {
            EXPECT_EQ(pos, before) << "a failed decode leaves the position";
            out.push_back(-1 - int64_t(pos));
            break;
        }
        out.push_back(c);
    }
    return out;
}
} // namespace

TEST(Utf8Text, DecodesOneToFourByteSequences)
{
    EXPECT_EQ(Decode("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<int64_t>{'a', 0xE4, 0x20AC, 0x1F600}));
    // The explicit length keeps the zero byte, which would otherwise end the string.
    EXPECT_EQ(Decode(std::string("\0", 1)), (std::vector<int64_t>{0}));
    EXPECT_EQ(Decode("\xF4\x8F\xBF\xBF"), (std::vector<int64_t>{0x10FFFF}));
}

TEST(Utf8Text, RefusesInvalidSequences)
{
    // All three overlong entries spell 0x2F, which fits in one byte. The last entry would be
    // 0x110000, one above the limit.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"continuation byte first", "\x80"},
        {"lead byte F8", "\xF8\x88\x80\x80\x80"},
        {"truncated", "\xE2\x82"},
        {"bad continuation", "\xC3\x28"},
        {"zero as continuation", std::string("\xC3\0", 2)},
        {"overlong two bytes", "\xC0\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF"},
        {"overlong four bytes", "\xF0\x80\x80\xAF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
    };
    // The bad bytes follow "ok" at position 2, reported as -1 - 2 = -3.
    for (const auto& c : cases)
        EXPECT_EQ(Decode("ok" + c.bytes), (std::vector<int64_t>{'o', 'k', -3})) << c.what;

    size_t pos = 1;
    uint32_t c = 0;
    EXPECT_FALSE(DecodeUtf8CodePoint(reinterpret_cast<const unsigned char*>("a"), 1, pos, c)) << "at the end";
}
