#pragma once
#include "common.wx/base/formats/ValueTable.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class PropertyMap;

namespace qzx
{
// The entries a choice popup offers for a property map ("value", "value_table",
// "value_table_generate_template", "choice_list", "limit_lo", "limit_hi", "choice_start_key").
struct ChoiceEntries
{
    wxArrayString texts;
    int selection = -1;        // -1: none
    bool hasTable = false;     // values are the table's numbers, else the positions
    bool singleValue = false;  // neither table nor list: the one entry is the start value
    bool numbersShown = false; // the entries show the table's numbers
    int32_t startValue = 0;
    ValueTable table;
};

ChoiceEntries BuildChoiceEntries(const PropertyMap& properties);
// The value a confirmation with that selection gives. A selection outside the entries, and the
// single entry of a map without table or list, give the start value.
int32_t ChoiceValueForSelection(const ChoiceEntries& entries, int selection);
// Position of the first text that begins with the start text (case-sensitive), -1 when none.
int FindEntryStartingWith(const wxArrayString& texts, const wxString& start);
// The entry that typed text stands for, -1 when none: a whole number the entry of that number, when
// the entries show their numbers; otherwise, or when no entry has that number, the first entry whose
// text (a table's text, without its number) begins with the typed text (case-sensitive).
int FindTypedEntry(const ChoiceEntries& entries, const wxString& typed);
// The text a choice control shows for its map's "value".
wxString FormatChoiceText(const PropertyMap& properties);
// The choice list text with one more entry.
wxString AppendChoiceText(const wxString& choiceList, const wxString& text);
} // namespace qzx
