/*
 * Checks the text that FormatPropertyValue builds from a property map: a table entry, a number
 * with its precision and unit, or plain text. The whole text is compared, so blanks and colons
 * count.
 */
#include "params/core/PropertyValueText.h"

#include "support/ScopedThreadLocale.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
PropertyMap Map(std::initializer_list<std::pair<const char*, wxVariant>> entries)
{
    PropertyMap map;
    for (const auto& [name, value] : entries)
        map.Set(SetMode::AssignOrAdd, name, value);
    return map;
}

TEST(PropertyValueTextTest, CellTexts)
{
    // In the template # gives the number and $ the table text; without a template the result is
    // the same as with "#: $". The 7 has a unit but no prec, and is shown without the unit.
    const struct
    {
        PropertyMap map;
        bool withoutUnit;
        const char* expected;
    } cases[] = {
        {Map({{"value", 2.0}, {"value_table", "1:On,2:Auto"}, {"value_table_generate_template", "#: $"}}),
         false, "2: Auto"},
        // A number missing from its table: the number, a colon and a blank.
        {Map({{"value", 5.0}, {"value_table", "1:On,2:Auto"}, {"value_table_generate_template", "#: $"}}),
         false, "5: "},
        {Map({{"value", 2.0}, {"value_table", "1:On,2:Auto"}, {"value_table_generate_template", "$"}}), false,
         "Auto"},
        {Map({{"value", 2.0}, {"value_table", "1:On,2:Auto"}}), false, "2: Auto"},
        {Map({{"value", 12.5}, {"prec", 2L}, {"unit", "Hz"}}), false, "12.50 Hz"},
        {Map({{"value", 12.5}, {"prec", 2L}, {"unit", "Hz"}}), true, "12.50"},
        {Map({{"value", 7L}, {"unit", "Hz"}}), false, "7"},
        {Map({{"value", "192.168.0.1"}}), false, "192.168.0.1"},
        {Map({{"prec", 2L}}), false, ""},
    };
    // The expected 12.50 has a decimal point, so the locale stays fixed until the loop is done.
    const testsupport::ScopedThreadLocale locale("C");
    for (const auto& c : cases)
        EXPECT_EQ(FormatPropertyValue(c.map, c.withoutUnit), c.expected) << c.expected;
}
} // namespace
