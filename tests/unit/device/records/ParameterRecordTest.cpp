/*
 * Checks the byte layout of a parameter record and its text fields. Setters write straight into
 * the bytes, several fields share a byte or a word, and numbers are stored little-endian, so the
 * tests read raw bytes as well as getters.
 */
#include "device/records/ParameterRecord.h"

#include <gtest/gtest.h>

TEST(ParameterRecordTest, FieldsLandAtTheirBytesLittleEndian)
{
    ParameterRecord r;
    r.SetIndex(0x3FF);
    r.SetGroup(0x15);
    r.SetUcsel(true);
    r.SetReadLevel(5);
    r.SetWriteLevel(3);
    r.SetStatus(2);
    r.SetGroupIndex(77);
    r.SetFloat(ParameterRecord::kValue, 1.0f);
    r.SetUInt(ParameterRecord::kLowerLimit, 0x01020304);

    const uint8_t* b = r.Data();
    // Ten bits of index, five of group and the flag on top give 0xD7FF, stored as FF D7. The next
    // byte packs two 3-bit levels and the status: 5 + 24 + 128 = 0x9D.
    const uint16_t word = 0x3FF | (0x15 << 10) | 0x8000;
    EXPECT_EQ(b[0], word & 0xFF);
    EXPECT_EQ(b[1], word >> 8);
    EXPECT_EQ(b[2], 5 | (3 << 3) | (2 << 6));
    EXPECT_EQ(b[3], 77);
    EXPECT_EQ(b[44], 0x04);
    EXPECT_EQ(b[47], 0x01);
    EXPECT_EQ(b[56], 0x00); // 1.0f = 0x3F800000
    EXPECT_EQ(b[58], 0x80);
    EXPECT_EQ(b[59], 0x3F);

    const ParameterRecord copy = ParameterRecord::FromBytes(b);
    EXPECT_EQ(copy, r);
    EXPECT_EQ(copy.GetIndex(), 0x3FF);
    EXPECT_EQ(copy.GetGroup(), 0x15);
    EXPECT_TRUE(copy.GetUcsel());
    EXPECT_EQ(copy.GetReadLevel(), 5);
    EXPECT_EQ(copy.GetWriteLevel(), 3);
    EXPECT_EQ(copy.GetStatus(), 2);
    EXPECT_EQ(copy.GetGroupIndex(), 77);
    EXPECT_FLOAT_EQ(copy.GetFloat(ParameterRecord::kValue), 1.0f);

    // The index shares its word with the group and the flag, so the setter must replace only the
    // low ten bits.
    r.SetIndex(5); // keeps group and flag
    EXPECT_EQ(r.GetGroup(), 0x15);
    EXPECT_TRUE(r.GetUcsel());
}

TEST(ParameterRecordTest, TextsAreWindows1252AndFillTheirFields)
{
    ParameterRecord r;
    r.SetName(wxString::FromUTF8("Drehzahl Ü max."));
    r.SetText("0123456789ABCDEFGH"); // cut to 16
    r.SetUnit("ipv4");
    // The name starts at byte 4, and the character takes one byte here but two in UTF-8.
    EXPECT_EQ(r.Data()[4 + 9], 0xDC); // Ü
    EXPECT_EQ(r.GetName(), wxString::FromUTF8("Drehzahl Ü max."));
    EXPECT_EQ(r.GetText(), "0123456789ABCDEF");
    EXPECT_EQ(r.Data()[36 + 4], 0); // padded
    EXPECT_EQ(r.GetUnit(), "ipv4");

    // A full field has no terminating zero, so the copy needs 16 characters plus one.
    char text[17];
    r.CopyText(text);
    EXPECT_STREQ(text, "0123456789ABCDEF");
}

TEST(ParameterRecordTest, InvalidAndClear)
{
    ParameterRecord r;
    r.SetName("x");
    r.SetInvalid();
    EXPECT_FALSE(r.IsValid());
    // Marking a record invalid also wipes its texts, whereas a cleared record counts as valid.
    EXPECT_EQ(r.Data()[4], 0);
    r.Clear();
    EXPECT_TRUE(r.IsValid());
    EXPECT_EQ(r.Data()[0], 0);
}
