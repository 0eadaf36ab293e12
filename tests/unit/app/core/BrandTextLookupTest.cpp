#include "app/core/BrandTextLookup.h"

#include "common.wx/base/texts/ResText.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(BrandTextLookup, FindsTheShownTextOfARegisteredBrandText)
{
    qzx::ResText brand{"Brand", "LookupTestKey", "Inverter"};
    qzx::ResText other{"Application", "LookupTestOther", "not a brand text"};
    EXPECT_EQ(FindBrandText("LookupTestKey"), "Inverter");
    brand.SetLoadedText("Umrichter");
    EXPECT_EQ(FindBrandText("LookupTestKey"), "Umrichter");
    EXPECT_TRUE(FindBrandText("LookupTestOther").empty());
    EXPECT_TRUE(FindBrandText("NoSuchBrandKey").empty());
}
