/*
 * Checks how typed keys pick an entry of a choice list. Entries are built from a property map, the
 * typed text goes to the type-ahead together with the current selection, and the resulting index
 * is turned back into a value. The type-ahead keeps the text typed so far between calls, so a
 * key's effect depends on the keys before it until a restart clears them.
 */
#include "common.wx/base/controls/ChoiceTypeAhead.h"

#include "common.wx/base/controls/ChoiceEntries.h"
#include "common.wx/base/values/PropertyMap.h"

#include <gtest/gtest.h>

using namespace qzx;

namespace
{
// The start sources of a drive: the numbers run on past a gap.
const wxString kStartSources = "0:Keypad,1:Digital input 1,2:Digital input 2,3:Digital input 3,"
                               "4:Digital input 4,5:Digital input 5,6:Fieldbus,14:PC control";

// An empty pattern leaves the template property out of the map, so the default display with number
// and text applies.
PropertyMap Table(const wxString& table, long value, const wxString& pattern = wxString())
{
    PropertyMap map;
    map.SetString("value_table", table);
    map.SetLong("value", value);
    if (!pattern.empty())
        map.SetString("value_table_generate_template", pattern);
    return map;
}

PropertyMap List(const wxString& list, long value)
{
    PropertyMap map;
    map.SetString("choice_list", list);
    map.SetLong("value", value);
    return map;
}

// Index and value are expected separately because they differ once the table has a gap: 14 follows
// 0 to 6 and so sits at index 7. With a selection of -1 the expected value is the one the map
// started with.
struct TypingCase
{
    const char* name;
    PropertyMap map;
    wxString typed;
    // The entry selected after the typing, -1 for none.
    int selection;
    // The value confirming that selection gives.
    int32_t value;
};
} // namespace

TEST(ChoiceTypeAhead, KeysTypedInARowSelectTheEntryOfTheirNumberOrText)
{
    // Numbers are tried before texts. In the kHz table "8" is no entry's number, so it finds the
    // text "8 kHz", while "1" is a number and selects index 1 although "12 kHz" also begins with
    // it. The "$" template hides the numbers, and then "1" does reach "12 kHz" at index 2. A
    // number has to match as a whole: "12" selects nothing among the start sources, although "1"
    // alone would.
    const TypingCase cases[] = {
        {"digits of a number past a gap", Table(kStartSources, 0), "14", 7, 14},
        {"digits of no number", Table(kStartSources, 0), "12", -1, 0},
        {"one digit", Table(kStartSources, 6), "4", 4, 4},
        {"a number typed with a leading zero", Table(kStartSources, 0), "05", 5, 5},
        {"a first key of no entry selects none", Table(kStartSources, 6), "9", -1, 6},
        {"a first key of no entry still counts", Table(kStartSources, 6), "91", -1, 6},
        {"letters begin the text after the number", Table(kStartSources, 0), "PC", 7, 14},
        {"the first of several texts", Table(kStartSources, 0), "Digital", 1, 1},
        {"a whole text", Table(kStartSources, 0), "Digital input 4", 4, 4},
        {"letters of no text", Table(kStartSources, 2), "Dix", -1, 2},
        {"letters are case-sensitive", Table(kStartSources, 2), "pc", -1, 2},
        {"a negative number", Table("-1:Reverse,0:Stop,1:Forward,10:Fast", 0), "-1", 0, -1},
        {"a minus alone", Table("-1:Reverse,0:Stop,1:Forward,10:Fast", 1), "-", -1, 1},
        {"a number before a longer one", Table("-1:Reverse,0:Stop,1:Forward,10:Fast", 0), "1", 2, 1},
        {"the longer number", Table("-1:Reverse,0:Stop,1:Forward,10:Fast", 0), "10", 3, 10},
        {"a number outside 32 bits", Table(kStartSources, 0), "99999999999", -1, 0},
        {"digits of no number begin a text", Table("0:4 kHz,1:8 kHz,2:12 kHz", 0), "8", 1, 1},
        {"digits of a number shown", Table("0:4 kHz,1:8 kHz,2:12 kHz", 0), "1", 1, 1},
        {"digits when only texts are shown", Table("0:4 kHz,1:8 kHz,2:12 kHz", 0, "$"), "1", 2, 2},
        {"the current value outside the table", Table("0:Off,1:On", 7), "7", 2, 7},
        {"list texts, digits included", List("5 s,10 s,15 s", 0), "15", 2, 2},
        {"list of no such text", List("5 s,10 s,15 s", 1), "20", -1, 1},
        {"non-ASCII first letter", List(wxString::FromUTF8("Apfel,Ähre,Öl,Übung"), 0),
         wxString::FromUTF8("Ö"), 2, 2},
        {"non-ASCII letter further on", List(wxString::FromUTF8("Motor,Möbel,Mühle"), 0),
         wxString::FromUTF8("Mü"), 2, 2},
        {"a lower-case umlaut", List(wxString::FromUTF8("Motor,ähnlich,ölig"), 0), wxString::FromUTF8("ö"), 2,
         2},
    };
    for (const TypingCase& c : cases)
    {
        const ChoiceEntries entries = BuildChoiceEntries(c.map);
        // A new object for each case keeps the text typed in one case from running into the next.
        ChoiceTypeAhead typeAhead;
        const int selection = typeAhead.Type(entries, c.typed, entries.selection);
        EXPECT_EQ(selection, c.selection) << c.name;
        EXPECT_EQ(ChoiceValueForSelection(entries, selection), c.value) << c.name;
        // The typed text is kept even when it matches nothing, so the following key extends it
        // rather than starting over.
        EXPECT_EQ(typeAhead.GetTyped(), c.typed) << c.name;
    }
}

// Keys typed one at a time add up to the same text; after the list's own keys chose an entry,
// typing starts a new text.
TEST(ChoiceTypeAhead, TypingGoesOnKeyByKeyUntilItRestarts)
{
    const ChoiceEntries entries = BuildChoiceEntries(Table(kStartSources, 0));
    ChoiceTypeAhead typeAhead;
    // The text grows from "1" to "14" to "140": index 1, then index 7 for value 14, then no entry
    // at all.
    int selection = typeAhead.Type(entries, "1", entries.selection);
    EXPECT_EQ(selection, 1);
    selection = typeAhead.Type(entries, "4", selection);
    EXPECT_EQ(selection, 7);
    selection = typeAhead.Type(entries, "0", selection);
    EXPECT_EQ(selection, -1);
    typeAhead.Restart();
    EXPECT_EQ(typeAhead.GetTyped(), "");
    // After the restart "2" stands alone and selects index 2, whatever the passed selection of 3.
    // Without the restart the text would be "1402".
    EXPECT_EQ(typeAhead.Type(entries, "2", 3), 2);
}
