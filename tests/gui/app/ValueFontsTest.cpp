/*
 * Checks that the fonts for modified values are bold italic in the size of the normal font, and,
 * by comparing addresses, that the free functions hand out the fonts of one shared object.
 */
#include "app/ValueFonts.h"

#include <gtest/gtest.h>

TEST(ValueFonts, OneObjectWithItalicBoldFonts)
{
    ValueFonts& fonts = ValueFonts::Get();
    EXPECT_EQ(&ValueFonts::Get(), &fonts);
    for (const wxFont* font : {&GetModifiedOnlineFont(), &GetModifiedOfflineFont()})
    {
        ASSERT_TRUE(font->IsOk());
        EXPECT_EQ(font->GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_EQ(font->GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_FALSE(font->GetUnderlined());
        EXPECT_EQ(font->GetPointSize(), wxNORMAL_FONT->GetPointSize());
    }
    EXPECT_EQ(&GetModifiedOnlineFont(), &fonts.GetModifiedOnline());
    EXPECT_EQ(&GetModifiedOfflineFont(), &fonts.GetModifiedOffline());
    EXPECT_EQ(GetNormalFont(), *wxNORMAL_FONT);
}
