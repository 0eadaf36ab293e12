/*
 * Checks how a label text is split into fixed text or a parameter reference with an id and a
 * property. An id follows C notation, must fill its whole field and fit 32 bits; the property
 * defaults to "value".
 */
#include "items/core/TextItemLabel.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(TextItemLabel, FixedTexts)
{
    const TextItemLabel fixed = TextItemLabel::Parse("Welcome");
    EXPECT_TRUE(fixed.valid);
    EXPECT_FALSE(fixed.bound);
    EXPECT_FALSE(TextItemLabel::Parse("").valid);
    // Only the exact lower-case prefix binds.
    EXPECT_FALSE(TextItemLabel::Parse("Parameter:12").bound);
}

TEST(TextItemLabel, BoundIdsWithCPrefixesAndProperty)
{
    // 0234 is octal on both sides, thus 156. Text after the id's colon is kept whole, so "label:x"
    // is one property name.
    struct Case
    {
        const char* text;
        uint32_t id;
        const char* property;
    } cases[] = {
        {"parameter:0x70058", 0x70058, "value"},
        {"parameter:458840", 0x70058, "value"},
        {"parameter:0234", 0234, "value"},
        {"parameter:0x70058:unit", 0x70058, "unit"},
        {"parameter:0x70058:label:x", 0x70058, "label:x"},
        {"parameter:0", 0, "value"},
    };
    for (const Case& c : cases)
    {
        const TextItemLabel label = TextItemLabel::Parse(c.text);
        EXPECT_TRUE(label.valid) << c.text;
        EXPECT_TRUE(label.bound) << c.text;
        EXPECT_EQ(c.id, label.nativeId) << c.text;
        EXPECT_EQ(wxString(c.property), label.property) << c.text;
    }
}

TEST(TextItemLabel, IdTextsThatAreNotWholeNumbersAreInvalid)
{
    // 4294967296 is 2^32, one past the largest id, and 089 has digits that octal lacks.
    for (const char* text : {"parameter:12ab", "parameter:", "parameter::value", "parameter:0x",
                             "parameter:089", "parameter:4294967296", "parameter:12 ", "parameter:x12"})
    {
        const TextItemLabel label = TextItemLabel::Parse(text);
        EXPECT_FALSE(label.valid) << text;
        // Still bound, so a broken reference can be told from fixed text.
        EXPECT_TRUE(label.bound) << text;
    }
}
