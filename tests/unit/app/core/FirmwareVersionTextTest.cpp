/*
 * Major and minor number of a five-character text are packed into one value: "13.86" gives 13 in
 * the upper half and 86, hexadecimal 56, in the lower.
 */
#include "app/core/FirmwareVersionText.h"

#include <gtest/gtest.h>

namespace
{
TEST(FirmwareVersionText, FiveCharacterRule)
{
    struct Case
    {
        const wchar_t* text;
        uint32_t expected;
    };
    const Case cases[] = {
        {L"03.86", 0x30056},    {L"13.86", 0xD0056},
        {L"x3.86", 0x30056}, // position 0 only adds
        {L"03-86", 0x30056}, // position 2 unread
        {L"03.8x", 0xFFFFFFFF}, {L"0x.86", 0xFFFFFFFF},
        {L"03. 6", 0xFFFFFFFF}, {L"03.8\u0663", 0xFFFFFFFF}, // only ASCII digits count
        {L"3.86", 0x777},       {L"003.86", 0x777},
        {L"", 0x777}, // other lengths: unchanged
    };
    // The second argument is what comes back for a text of another length, whereas a bad digit in
    // five characters gives 0xFFFFFFFF.
    for (const Case& c : cases)
        EXPECT_EQ(ParseFirmwareVersionText(c.text, 0x777), c.expected) << wxString(c.text);
}
} // namespace
