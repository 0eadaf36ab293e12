/*
 * Checks how property maps are prepared before an editor opens. The prepare functions change the
 * map in place, rewriting unit, help text and value for display, and those for strings, longs and
 * doubles also return the limits the editor has to enforce. Missing properties give the widest
 * limits and add no help line. The unit is formatted before it enters the help text, which is why
 * the expected lines end in a blank.
 */
#include "common.wx/base/controls/EditorMaps.h"

#include "common.wx/base/values/PropertyMap.h"
#include "common.wx/base/values/VariantConversion.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>

using namespace qzx;

TEST(EditorMaps, UnitIsShownBetweenBlanksAndBracketedWhenItBeginsWithADigit)
{
    EXPECT_EQ(MakeUnitDisplayText(""), " ");
    // The brackets keep a unit such as "2" from reading as further digits of the value in front of
    // it.
    EXPECT_EQ(MakeUnitDisplayText("2"), " [2] ");
    EXPECT_EQ(MakeUnitDisplayText("kg"), " kg ");

    PropertyMap map;
    map.SetString("unit", "2");
    PrepareDoubleEditorMap(map);
    EXPECT_EQ(map.GetString("unit", ""), " [2] ");
}

TEST(EditorMaps, StringEditorAddsMaximumLengthLine)
{
    PropertyMap map;
    map.SetString("helptext", "Name of the drive");
    map.SetLong("limit_hi", 8);
    // The upper limit is returned as the maximum length and also added as a line below the
    // existing help text. Without help text, that line stands alone with no leading line break.
    EXPECT_EQ(PrepareStringEditorMap(map), 8u);
    EXPECT_EQ(map.GetString("helptext", ""), "Name of the drive\nMax length = 8 characters");

    PropertyMap noHelp;
    noHelp.SetLong("limit_hi", 8);
    PrepareStringEditorMap(noHelp);
    EXPECT_EQ(noHelp.GetString("helptext", ""), "Max length = 8 characters");

    PropertyMap unlimited;
    // Without a limit the maximum is the largest 32-bit signed number, and no help text is
    // created.
    EXPECT_EQ(PrepareStringEditorMap(unlimited), 2147483647u);
    EXPECT_FALSE(unlimited.Has("helptext"));
}

TEST(EditorMaps, LongEditorShowsLimitsWithUnit)
{
    PropertyMap map;
    map.SetLong("limit_lo", 0);
    map.SetLong("limit_hi", 100);
    map.SetString("unit", "kg");
    map.SetLong("value", 42);
    // Besides returning the limits, the call turns the long 42 into the string "42", so the value
    // must be read as text afterwards.
    const LongEditLimits limits = PrepareLongEditorMap(map);
    EXPECT_EQ(limits.minimum, 0);
    EXPECT_EQ(limits.maximum, 100);
    EXPECT_EQ(map.GetString("unit", ""), " kg ");
    EXPECT_EQ(map.GetString("helptext", ""), "Min value = 0 kg \nMax value = 100 kg ");
    EXPECT_EQ(map.GetTypeName("value"), "string");
    EXPECT_EQ(map.GetString("value", ""), "42");

    PropertyMap upperOnly;
    upperOnly.SetLong("limit_hi", 100);
    upperOnly.SetString("unit", "kg");
    // The missing lower limit becomes the smallest 32-bit number, and only the upper limit gets a
    // help line.
    const LongEditLimits open = PrepareLongEditorMap(upperOnly);
    EXPECT_EQ(open.minimum, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(upperOnly.GetString("helptext", ""), "Max value = 100 kg ");
}

TEST(EditorMaps, DoubleEditorDefaultsAndHelp)
{
    PropertyMap plain;
    DoubleEditLimits limits = PrepareDoubleEditorMap(plain);
    // The lowest double is -DBL_MAX. DBL_MIN is the smallest positive normal number, which makes
    // it usable as a tolerance but not as a lower limit.
    EXPECT_EQ(limits.minimum, -DBL_MAX);
    EXPECT_EQ(limits.maximum, DBL_MAX);
    EXPECT_EQ(limits.relTolerance, DBL_EPSILON);
    EXPECT_EQ(limits.absTolerance, DBL_MIN);
    EXPECT_FALSE(plain.Has("helptext"));
    EXPECT_FALSE(plain.Has("unit"));

    PropertyMap map;
    map.SetString("helptext", "Speed");
    map.SetDouble("limit_lo", 1.5);
    // The precision also applies to the help text, where 1.5 appears as 1.50.
    map.SetLong("prec", 2);
    map.SetDouble("epsilon_rel", 0.01);
    map.SetString("unit", "rpm");
    limits = PrepareDoubleEditorMap(map);
    EXPECT_EQ(limits.minimum, 1.5);
    EXPECT_EQ(limits.relTolerance, 0.01);
    EXPECT_EQ(map.GetString("helptext", ""), "Speed\nMin value = 1.50 rpm ");
}

TEST(EditorMaps, EditStartAndChoiceMap)
{
    PropertyMap map;
    map.SetString("value", "3");
    // Returns the value the edit starts from and marks the text in the map to be selected as a
    // whole.
    const wxVariant start = PrepareEditStart(map);
    EXPECT_EQ(start.GetString(), "3");
    EXPECT_TRUE(map.GetBool("selectall"));

    // A choice editor needs a number, so the string "3" becomes the long 3 again.
    PrepareChoiceEditorMap(map, true);
    EXPECT_EQ(map.GetTypeName("value"), "long");
    EXPECT_EQ(map.GetAsLong("value", 0), 3);
    EXPECT_TRUE(map.GetBool("show_drop_down_list"));

    PropertyMap empty;
    // A map without a value gives a null variant, and preparing the text must not add a value.
    EXPECT_TRUE(PrepareEditStart(empty).IsNull());
    PrepareTextValue(empty);
    EXPECT_FALSE(empty.Has("value"));
}

TEST(EditorMaps, HelpTextJoin)
{
    EXPECT_EQ(JoinHelpText("", ""), "");
    EXPECT_EQ(JoinHelpText("a", ""), "a");
    EXPECT_EQ(JoinHelpText("", "b"), "b");
    EXPECT_EQ(JoinHelpText("a", "b"), "a\nb");
}
