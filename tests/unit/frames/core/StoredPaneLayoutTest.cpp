#include "frames/core/StoredPaneLayout.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// What the frame stores for its side bar.
const wxString kStored =
    "name=SideBar;caption=My Controls;state=2099148;dir=2;layer=1;row=0;pos=0;prop=100000;"
    "bestw=310;besth=212;minw=100;minh=100;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
    "floath=-1";

wxString With(const wxString& from, const wxString& to)
{
    wxString text = kStored;
    EXPECT_EQ(text.Replace(from, to, false), 1u) << from;
    return text;
}
} // namespace

TEST(StoredPaneLayout, TakesWhatTheFrameStoresAndFloatingPanesWithTheirPlace)
{
    EXPECT_TRUE(StoredPaneLayout::Check(kStored, "SideBar"));
    EXPECT_TRUE(StoredPaneLayout::Check("", "SideBar"));
    EXPECT_TRUE(StoredPaneLayout::Check(With("caption=My Controls", "caption=A\\;B\\|C"), "SideBar"));
    EXPECT_TRUE(StoredPaneLayout::Check(With("name=SideBar", "name=Side\\;Bar"), "Side;Bar"));
    // The reader ends at the first part without a name.
    EXPECT_TRUE(StoredPaneLayout::Check("name=SideBar;;layer=2147483647", "SideBar"));

    const auto floating = StoredPaneLayout::Check(
        "name=SideBar;state=2099149;dir=4;floatx=300;floaty=-20;floatw=250;floath=400", "SideBar");
    ASSERT_TRUE(floating);
    EXPECT_TRUE(floating->floating);
    EXPECT_EQ(floating->floatX, 300);
    EXPECT_EQ(floating->floatY, -20);
    EXPECT_EQ(floating->floatWidth, 250);
    EXPECT_EQ(floating->floatHeight, 400);
}

TEST(StoredPaneLayout, RefusesEveryFieldOutOfItsRange)
{
    const std::pair<const char*, const char*> damaged[] = {
        {"row=0", "row=2147483647"},
        {"layer=1", "layer=2147483647"},
        {"pos=0", "pos=-1"},
        {"row=0", "row=100"},
        {"prop=100000", "prop=2147483647"},
        {"bestw=310", "bestw=40000"},
        {"minh=100", "minh=-2"},
        {"floatx=-1", "floatx=99999"},
        {"dir=2", "dir=1"},
        {"dir=2", "dir=5"},
        {"state=2099148", "state=2099150"}, // hidden
        {"state=2099148", "state=2164684"}, // maximised
        {"state=2099148", "state=4294967295"},
        {"name=SideBar", "name=TaskBar"},
        {"layer=1", "layer=1x"},
        {"layer=1", "layer=0x1"},
        {"layer=1", "layer="},
        {"row=0", "rows=0"},
        {"row=0", "row"},
    };
    for (const auto& [from, to] : damaged)
        EXPECT_FALSE(StoredPaneLayout::Check(With(from, to), "SideBar")) << to;
}
