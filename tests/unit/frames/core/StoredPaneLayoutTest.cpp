/*
 * Checks which stored side bar layouts are accepted, for a given pane name and screen size. The
 * tests start from one valid text and replace a single field, so a refusal can be traced to that
 * field. Accepted floating panes also hand back their place and size.
 */
#include "frames/core/StoredPaneLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace
{
// What the frame stores for its side bar.
const wxString kStored =
    "name=SideBar;caption=My Controls;state=2099148;dir=2;layer=1;row=0;pos=0;prop=100000;"
    "bestw=310;besth=212;minw=100;minh=100;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
    "floath=-1";

// The largest screen of the machine.
constexpr int32_t kScreenWidth = 1280;
constexpr int32_t kScreenHeight = 1024;

// Replaces the first match only and expects exactly one, so a misspelt field is reported instead
// of leaving the valid text to be tested by mistake.
wxString With(const wxString& from, const wxString& to)
{
    wxString text = kStored;
    EXPECT_EQ(text.Replace(from, to, false), 1u) << from;
    return text;
}

std::optional<StoredPaneLayout> Check(const wxString& text, const wxString& paneName = "SideBar")
{
    return StoredPaneLayout::Check(text, paneName, kScreenWidth, kScreenHeight);
}
} // namespace

TEST(StoredPaneLayout, TakesWhatTheFrameStoresAndFloatingPanesWithTheirPlace)
{
    EXPECT_TRUE(Check(kStored));
    // An empty text is accepted as well.
    EXPECT_TRUE(Check(""));
    EXPECT_TRUE(Check(With("caption=My Controls", "caption=A\\;B\\|C")));
    // An escaped semicolon belongs to the value, and the name is compared after the escape is
    // removed.
    EXPECT_TRUE(Check(With("name=SideBar", "name=Side\\;Bar"), "Side;Bar"));
    // The reader ends at the first part without a name.
    EXPECT_TRUE(Check("name=SideBar;;layer=2147483647"));

    // The state is the stored one plus 1, the floating bit. A negative floaty is allowed.
    const auto floating =
        Check("name=SideBar;state=2099149;dir=4;floatx=300;floaty=-20;floatw=250;floath=400");
    // Stops the test here on a refusal, since the lines below read the result.
    ASSERT_TRUE(floating);
    EXPECT_TRUE(floating->floating);
    EXPECT_EQ(floating->floatX, 300);
    EXPECT_EQ(floating->floatY, -20);
    EXPECT_EQ(floating->floatWidth, 250);
    EXPECT_EQ(floating->floatHeight, 400);
}

TEST(StoredPaneLayout, RefusesEveryFieldOutOfItsRange)
{
    // The hidden and maximised states are the stored one plus 2 and plus 65536. Numbers must be
    // plain decimal to the end, which rules out 1x, 0x1 and an empty value; unknown names are
    // refused too.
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
        EXPECT_FALSE(Check(With(from, to))) << to;
}

TEST(StoredPaneLayout, TakesALeastSizeUpToTheLargestScreenAndABestSizeOfAnyContent)
{
    // A pane that may not be smaller than the screen covers the whole frame.
    for (const auto& [from, to, taken] : {
             // The limit is inclusive: a least width of 1280 passes and 1281 does not. Best sizes
             // may exceed the screen, though 40000 was refused above.
             std::tuple{"minw=100", "minw=32767", false},
             std::tuple{"minh=100", "minh=32767", false},
             std::tuple{"minw=100", "minw=1281", false},
             std::tuple{"minh=100", "minh=1025", false},
             std::tuple{"minw=100", "minw=1280", true},
             std::tuple{"minh=100", "minh=1024", true},
             std::tuple{"minw=100", "minw=-1", true},
             // A side bar of many controls is higher than a screen; the frame fits the pane to it.
             std::tuple{"besth=212", "besth=30000", true},
             std::tuple{"bestw=310", "bestw=32767", true},
         })
        EXPECT_EQ(Check(With(from, to)).has_value(), taken) << to;
    // A smaller screen.
    EXPECT_FALSE(StoredPaneLayout::Check(kStored, "SideBar", 99, 1024));
    // The stored least size is 100 by 100, so 99 in either direction is too small a screen and 100
    // is just enough.
    EXPECT_FALSE(StoredPaneLayout::Check(kStored, "SideBar", 1280, 99));
    EXPECT_TRUE(StoredPaneLayout::Check(kStored, "SideBar", 100, 100));
}
