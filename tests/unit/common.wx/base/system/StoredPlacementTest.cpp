/*
 * Checks reading a window placement from settings text and testing whether it lies in a screen
 * area. The helper parses the text into a configuration in memory, so no settings file is touched.
 * Reading yields either a complete placement or none; LiesIn then judges the numbers alone.
 */
#include "common.wx/base/system/StoredPlacement.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <cstdint>

namespace
{
// The settings text as the group of a window.
std::optional<qzx::StoredPlacement> Read(const wxString& entries, int32_t minWidth = 0, int32_t minHeight = 0)
{
    wxStringInputStream text(entries);
    wxFileConfig config(text);
    return qzx::StoredPlacement::Read(config, minWidth, minHeight);
}
} // namespace

TEST(StoredPlacement, TakesFourValuesWithinTheRangesOfAScreen)
{
    // Negative positions are valid, and blanks around a number are ignored.
    const auto read = Read("XPosition=-20\nYPosition= 30 \nWidth=900\nHeight=700\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->x, -20);
    EXPECT_EQ(read->y, 30);
    EXPECT_EQ(read->width, 900);
    EXPECT_EQ(read->height, 700);
    // The minimum size is inclusive: exactly 700 x 500 passes, while a width of 699 fails below.
    EXPECT_TRUE(Read("XPosition=0\nYPosition=0\nWidth=700\nHeight=500\n", 700, 500));

    // One bad value rejects the whole placement. 600000000 would fit an int32_t and is still
    // refused; 4294967296 is 2^32 and does not fit.
    for (const char* entries : {
             "YPosition=0\nWidth=900\nHeight=700\n",
             "XPosition=2147483647\nYPosition=0\nWidth=900\nHeight=700\n",
             "XPosition=-2147483648\nYPosition=0\nWidth=-2147483648\nHeight=700\n",
             "XPosition=0\nYPosition=0\nWidth=900\nHeight=600000000\n",
             "XPosition=0\nYPosition=0\nWidth=0\nHeight=0\n",
             "XPosition=0\nYPosition=0\nWidth=4294967296\nHeight=4294967296\n",
             "XPosition=0\nYPosition=0\nWidth=900.5\nHeight=700\n",
             "XPosition=0x10\nYPosition=0\nWidth=900\nHeight=700\n",
             "XPosition=0\nYPosition=0\nWidth=699\nHeight=700\n",
         })
        EXPECT_FALSE(Read(entries, 700, 500)) << entries;
}

TEST(StoredPlacement, LiesInAnAreaByTheFifthsWithoutOverflow)
{
    // The area 0, 0, 1000 x 800; a window may stick out by less than a fifth of its width at the
    // sides and of its height at the bottom, never at the top.
    const auto in = [](int32_t x, int32_t y, int32_t width, int32_t height) {
        return qzx::StoredPlacement{x, y, width, height}.LiesIn(0, 0, 1000, 800);
    };
    // A fifth of the width is 200 and of the height 160, so -199 and 159 pass while -201 and 161
    // fail.
    EXPECT_TRUE(in(0, 0, 1000, 800));
    EXPECT_TRUE(in(-199, 0, 1000, 800));
    EXPECT_FALSE(in(-201, 0, 1000, 800));
    EXPECT_TRUE(in(0, 159, 1000, 800));
    EXPECT_FALSE(in(0, 161, 1000, 800));
    EXPECT_FALSE(in(0, -1, 1000, 800));
    EXPECT_FALSE(in(0, 0, 0, 800));
    // With 32-bit arithmetic INT32_MAX + 1000 would overflow and could look like a position inside
    // the area.
    EXPECT_FALSE(in(INT32_MAX, 0, 1000, 800));
    EXPECT_FALSE(in(INT32_MIN, 0, INT32_MIN, 800));
    EXPECT_FALSE(in(0, 0, 1000, INT32_MAX));
    EXPECT_FALSE(in(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
}
