/*
 * Pins the byte layout in which a number with its unit, or a plain 32-bit integer, is carried.
 * EncodeValue fills a block of kValueSize bytes and DecodeValue reads it back; the block holds 8
 * bytes of double and 100 UTF-16 units, of which at most 99 are text. Some tests build the block
 * by hand, to feed the reader units that EncodeValue would not write.
 */
#include "params/core/DropPayload.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes EncodeValue(double value, const wxString& unit)
{
    // Filled with 0xCC beforehand, so bytes that EncodeValue leaves alone show up where zeros are
    // expected.
    Bytes bytes(DropPayload::kValueSize, 0xCC);
    DropPayload::EncodeValue(value, unit, bytes.data());
    return bytes;
}

// A payload whose unit area holds the given code units (little-endian), the rest zero.
Bytes ValueWithUnits(const std::vector<uint16_t>& units)
{
    Bytes bytes(DropPayload::kValueSize, 0);
    // Units start at byte 8, and the bound keeps both bytes of a unit inside the block. The
    // hundredth unit ends at 8 + 2 * 99 + 1 = 207, the last index; further units are dropped.
    for (size_t i = 0; i < units.size() && 8 + 2 * i + 1 < bytes.size(); ++i)
    {
        bytes[8 + 2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
        bytes[8 + 2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    return bytes;
}

wxString DecodeUnit(const Bytes& bytes)
{
    double value = 0;
    wxString unit;
    EXPECT_TRUE(DropPayload::DecodeValue(bytes.data(), bytes.size(), value, unit));
    return unit;
}
} // namespace

TEST(DropPayloadTest, ValueLayoutIsLittleEndianDoubleThenUtf16UnitZeroFilled)
{
    const Bytes bytes = EncodeValue(1.5, wxString::FromUTF8("m\xC2\xB3/h"));
    Bytes expected(DropPayload::kValueSize, 0);
    // 1.5 is 0x3FF8000000000000, so the double ends in 0xF8 0x3F. The superscript three, two bytes
    // in UTF-8, becomes the single unit 0x00B3.
    const unsigned char head[] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 'm', 0, 0xB3, 0, '/', 0, 'h', 0};
    std::copy(std::begin(head), std::end(head), expected.begin());
    EXPECT_EQ(bytes, expected);

    double value = 0;
    wxString unit;
    ASSERT_TRUE(DropPayload::DecodeValue(bytes.data(), bytes.size(), value, unit));
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(unit, wxString::FromUTF8("m\xC2\xB3/h"));
}

TEST(DropPayloadTest, IntegersAreLittleEndianAndShortBuffersAreRefused)
{
    unsigned char bytes[4] = {};
    DropPayload::EncodeUInt32(0x20101, bytes);
    EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{0x01, 0x01, 0x02, 0x00}));
    uint32_t id = 7;
    ASSERT_TRUE(DropPayload::DecodeUInt32(bytes, 4, id));
    EXPECT_EQ(id, 0x20101u);
    EXPECT_FALSE(DropPayload::DecodeUInt32(bytes, 3, id));
    EXPECT_FALSE(DropPayload::DecodeUInt32(nullptr, 4, id));
    EXPECT_EQ(id, 0x20101u); // a refused payload changes nothing

    const Bytes value = EncodeValue(2.0, "V");
    double number = 0;
    wxString unit = "unchanged";
    // One byte less than the full 208 is refused, and unit keeps its old text.
    EXPECT_FALSE(DropPayload::DecodeValue(value.data(), 207, number, unit));
    EXPECT_FALSE(DropPayload::DecodeValue(nullptr, 208, number, unit));
    EXPECT_EQ(unit, "unchanged");
}

TEST(DropPayloadTest, UnitsAreCutTo99CodeUnitsWithoutSplittingAPair)
{
    const wxString longUnit(wxS('x'), 150);
    EXPECT_EQ(DecodeUnit(EncodeValue(0, longUnit)), wxString(wxS('x'), 99));
    EXPECT_EQ(DropPayload::TruncateUnit(longUnit), wxString(wxS('x'), 99));

    // A character outside the BMP travels as a pair; the 99th unit would split it.
    const wxString face = wxString(wxUniChar(0x1F600));
    EXPECT_EQ(DecodeUnit(EncodeValue(0, face + "h")), face + "h");
    // 98 letters and the pair make 100 units. Keeping 99 would leave half a pair, so the cut falls
    // back to 98 and the 99th unit, bytes 204 and 205, is zero.
    const Bytes cut = EncodeValue(0, wxString(wxS('a'), 98) + face);
    EXPECT_EQ(DecodeUnit(cut), wxString(wxS('a'), 98));
    EXPECT_EQ(cut[8 + 2 * 98], 0);
    EXPECT_EQ(cut[8 + 2 * 98 + 1], 0);

    // What UTF-16 cannot carry becomes U+FFFD.
    wxString lone;
    lone += wxUniChar(0xD800);
    EXPECT_EQ(DecodeUnit(EncodeValue(0, lone)), wxString(wxUniChar(0xFFFD)));
}

TEST(DropPayloadTest, ForeignPayloadsReadSafely)
{
    // No NUL anywhere: the last of the 100 units is never read.
    const Bytes full = ValueWithUnits(std::vector<uint16_t>(100, 'A'));
    EXPECT_EQ(DecodeUnit(full), wxString(wxS('A'), 99));

    const struct
    {
        std::vector<uint16_t> units;
        wxString expected;
    } cases[] = {
        {{'k', 0xD83D, 'W'}, wxString("k") + wxUniChar(0xFFFD) + "W"}, // high without low
        {{0xDE00, 'W'}, wxString(wxUniChar(0xFFFD)) + "W"},            // low without high
        {{0xD83D, 0xDE00}, wxString(wxUniChar(0x1F600))},              // a proper pair
        {{'a', 0, 'b'}, wxString("a")},                                // ends at the NUL
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUnit(ValueWithUnits(c.units)), c.expected);

    // A high surrogate as the 99th unit has no partner inside the read range.
    std::vector<uint16_t> edge(98, 'z');
    edge.push_back(0xD83D);
    edge.push_back(0xDE00);
    // The partner sits in the hundredth unit, which is not read. The reader puts U+FFFD in place
    // of the half pair, where the writer drops such a character whole.
    EXPECT_EQ(DecodeUnit(ValueWithUnits(edge)), wxString(wxS('z'), 98) + wxUniChar(0xFFFD));

    Bytes nan = EncodeValue(std::nan(""), "");
    double value = 0;
    wxString unit;
    ASSERT_TRUE(DropPayload::DecodeValue(nan.data(), nan.size(), value, unit));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(unit.empty());
}
