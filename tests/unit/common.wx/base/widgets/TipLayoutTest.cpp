#include "common.wx/base/widgets/TipLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// 7 pixels per character, 13 high; every measured text is recorded.
struct FixedFont
{
    std::vector<wxString>* measured;
    wxSize operator()(const wxString& text) const
    {
        if (measured)
            measured->push_back(text);
        return wxSize(7 * static_cast<int>(text.length()), 13);
    }
};

std::vector<wxString> Lines(const qzx::TipText& tip)
{
    return std::vector<wxString>(tip.lines.begin(), tip.lines.end());
}

TEST(TipText, LineFeedsEndLinesAndATrailingOneLeavesAnEmptyLine)
{
    const qzx::TipText tip = qzx::SplitTipText("a\nbbb\n", FixedFont{nullptr});
    EXPECT_EQ(Lines(tip), (std::vector<wxString>{"a", "bbb", ""}));
    EXPECT_EQ(tip.lineHeight, 13);
    EXPECT_EQ(qzx::TipWindowSize(tip), wxSize(21 + 8, 3 * 13 + 8));
}

TEST(TipText, EmptyTextIsOneEmptyLine)
{
    const qzx::TipText tip = qzx::SplitTipText("", FixedFont{nullptr});
    EXPECT_EQ(Lines(tip), (std::vector<wxString>{""}));
    EXPECT_EQ(qzx::TipWindowSize(tip), wxSize(8, 13 + 8));
}

TEST(TipText, BlanksBreakOnlyLinesWiderThanTheLimit)
{
    std::vector<wxString> measured;
    const qzx::TipText narrow = qzx::SplitTipText("one two", FixedFont{&measured});
    EXPECT_EQ(Lines(narrow), (std::vector<wxString>{"one two"}));
    // Measured as the line grows, and once more when it ends.
    EXPECT_EQ(measured.size(), 8u);

    // 4600 characters are 32200 pixels: the blank after them ends the line and is dropped.
    const wxString longWord(wxUniChar('x'), 4600);
    const qzx::TipText wide = qzx::SplitTipText(longWord + " y z", FixedFont{nullptr});
    EXPECT_EQ(Lines(wide), (std::vector<wxString>{longWord, "y z"}));
    EXPECT_EQ(wide.maxWidth, 32200);
}

TEST(TipText, TallestLineSetsTheLineHeight)
{
    const auto font = [](const wxString& text) { return wxSize(5, text == "big" ? 20 : 10); };
    const qzx::TipText tip = qzx::SplitTipText("x\nbig\ny", font);
    EXPECT_EQ(tip.lineHeight, 20);
    EXPECT_EQ(qzx::TipWindowSize(tip).y, 3 * 20 + 8);
}

struct PlaceCase
{
    const char* name;
    wxRect area;
    wxSize ownerClient;
    wxPoint ownerOffset;
    wxSize topClient;
    wxSize tip;
    wxPoint expected;
};

class TipPlacement : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(TipPlacement, Position)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(qzx::PlaceTipWindow(c.area, c.ownerClient, c.ownerOffset, c.topClient, c.tip), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TipPlacement,
    testing::Values(
        // The whole owner (at 100, 50 in the top-level window, 80 x 30): 20 left, 19 below its bottom.
        PlaceCase{"EmptyRectTakesTheOwner", wxRect(), wxSize(80, 30), wxPoint(100, 50), wxSize(800, 600),
                  wxSize(60, 21), wxPoint(80, 50 + 30 + 19)},
        // Not enough room below, enough above: the bottom edge on the grown rectangle's top.
        PlaceCase{"Above", wxRect(10, 10, 20, 20), wxSize(100, 100), wxPoint(0, 500), wxSize(800, 560),
                  wxSize(60, 40), wxPoint(-10, 490 - 40)},
        // Room neither way: stays below, cut off.
        PlaceCase{"NeitherWayStaysBelow", wxRect(0, 0, 20, 20), wxSize(100, 100), wxPoint(0, 30),
                  wxSize(800, 80), wxSize(60, 40), wxPoint(-20, 10 + 60 - 1)},
        // Too wide to the right: ends at the client's right edge.
        PlaceCase{"ShiftedLeft", wxRect(0, 0, 10, 10), wxSize(10, 10), wxPoint(700, 0), wxSize(800, 600),
                  wxSize(150, 30), wxPoint(650, 29)},
        // Wider than the whole client area: x becomes negative and stays so.
        PlaceCase{"WiderThanClient", wxRect(0, 0, 10, 10), wxSize(10, 10), wxPoint(50, 0), wxSize(300, 600),
                  wxSize(400, 30), wxPoint(-100, 29)}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });
} // namespace
