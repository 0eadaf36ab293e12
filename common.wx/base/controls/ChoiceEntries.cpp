/*
 * Builds the entries of a choice popup from a property map and turns a selection back into a
 * number. BuildChoiceEntries prefers a value table, then a choice list, then the bare value; the
 * flags it sets tell ChoiceValueForSelection and FindTypedEntry how to read the entries. With a
 * table the result is the key at the selected position, with a list the position itself.
 * FormatChoiceText follows the same preference without building the entries.
 */
#include "common.wx/base/controls/ChoiceEntries.h"

#include "common.wx/base/formats/CsvFields.h"
#include "common.wx/base/values/PropertyMap.h"

#include <cstdint>
#include <limits>

namespace qzx
{
namespace
{
wxArrayString SplitChoiceList(const wxString& list)
{
    wxArrayString fields;
    // An empty list text means no entries, so it is not handed to the splitter as a line.
    if (!list.empty())
        SplitCsvLine(list, fields, ",", "\"");
    return fields;
}

// Digits, after a minus sign or not, of a number within 32 bits.
bool ParseTypedNumber(const wxString& typed, int32_t& number)
{
    const size_t first = typed.StartsWith("-") ? 1 : 0;
    // Refuses an empty text, a lone minus sign and more than ten digits. Ten digits are enough for
    // any 32-bit number and cannot overflow the 64-bit sum below.
    if (typed.length() == first || typed.length() > first + 10)
        return false;
    int64_t value = 0;
    for (size_t i = first; i < typed.length(); ++i)
    {
        const wxUniChar c = typed[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c.GetValue() - '0');
    }
    if (first == 1)
        value = -value;
    // Tested after the sign is applied, because the range is lopsided: -2147483648 passes,
    // 2147483648 does not.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    number = static_cast<int32_t>(value);
    return true;
}
} // namespace

ChoiceEntries BuildChoiceEntries(const PropertyMap& properties)
{
    ChoiceEntries entries;
    const int32_t value = properties.GetAsLong("value", 0);
    entries.startValue = value;
    if (properties.Has("value_table"))
    {
        entries.table.Parse(properties.GetAsString("value_table"));
        entries.table.KeepRange(properties.GetAsLong("limit_lo", std::numeric_limits<int32_t>::min()),
                                properties.GetAsLong("limit_hi", std::numeric_limits<int32_t>::max()));
        // The start value goes in after KeepRange, so the limits do not shut it out, and before
        // FormatAll and IndexOf, which need it in the table.
        entries.table.Add(value, wxString());
        entries.table.FormatAll(entries.texts, properties.GetAsString("value_table_generate_template"));
        entries.selection = static_cast<int>(entries.table.IndexOf(value));
        entries.hasTable = true;
        const wxString pattern = properties.GetAsString("value_table_generate_template");
        // Decides whether typed digits may stand for a table number in FindTypedEntry. An empty
        // template counts as showing the numbers.
        entries.numbersShown = pattern.empty() || pattern.Contains("#");
    }
    else if (properties.Has("choice_list"))
    {
        entries.texts = SplitChoiceList(properties.GetAsString("choice_list"));
        // For a list the value is a position. A start key that matches an entry overrides it; one
        // that matches none leaves it in place.
        entries.selection = value;
        if (properties.Has("choice_start_key"))
        {
            const int found =
                FindEntryStartingWith(entries.texts, properties.GetAsString("choice_start_key"));
            if (found >= 0)
                entries.selection = found;
        }
    }
    else
    {
        entries.texts.Add(wxString::Format("%d", value));
        entries.selection = value;
        entries.singleValue = true;
    }
    // The value comes from the map and may lie outside the list: 7 with three texts ends up as -1,
    // no selection.
    if (entries.selection < 0 || static_cast<size_t>(entries.selection) >= entries.texts.size())
        entries.selection = -1;
    return entries;
}

int32_t ChoiceValueForSelection(const ChoiceEntries& entries, int selection)
{
    // The range test must come before GetKeyAt. It uses the texts' count, as texts and table keys
    // share their positions.
    if (entries.singleValue || selection < 0 || static_cast<size_t>(selection) >= entries.texts.size())
        return entries.startValue;
    if (entries.hasTable)
        return entries.table.GetKeyAt(static_cast<size_t>(selection));
    return selection;
}

int FindEntryStartingWith(const wxArrayString& texts, const wxString& start)
{
    // Every text begins with the empty text, so without this test an empty search would select the
    // first entry.
    if (start.empty())
        return -1;
    for (size_t i = 0; i < texts.size(); ++i)
    {
        if (texts[i].StartsWith(start))
            return static_cast<int>(i);
    }
    return -1;
}

int FindTypedEntry(const ChoiceEntries& entries, const wxString& typed)
{
    if (!entries.hasTable)
        return FindEntryStartingWith(entries.texts, typed);
    int32_t number = 0;
    // Typing "12" selects the entry with key 12 wherever it stands. When there is no such key the
    // search goes on by text, so an entry whose text begins with "12" can still be found.
    if (entries.numbersShown && ParseTypedNumber(typed, number) && entries.table.Has(number))
        return static_cast<int>(entries.table.IndexOf(number));
    // The table's plain texts are collected in key order, because entries.texts may carry the
    // numbers in front. A position found here is therefore valid as a selection too.
    wxArrayString texts;
    const wxString none;
    for (size_t i = 0; i < entries.table.GetCount(); ++i)
        texts.Add(*entries.table.FindText(entries.table.GetKeyAt(i), &none));
    return FindEntryStartingWith(texts, typed);
}

wxString FormatChoiceText(const PropertyMap& properties)
{
    const int32_t value = properties.GetAsLong("value", 0);
    if (properties.Has("value_table"))
    {
        const ValueTable table(properties.GetAsString("value_table"));
        return table.FormatEntry(value, properties.GetAsString("value_table_generate_template"));
    }
    const wxArrayString texts = SplitChoiceList(properties.GetAsString("choice_list"));
    // The cast turns a negative value into a huge one (-1 into 4294967295), so one comparison
    // covers both ends.
    if (static_cast<uint32_t>(value) < texts.size())
        return texts[static_cast<size_t>(value)];
    return wxString();
}

wxString AppendChoiceText(const wxString& choiceList, const wxString& text)
{
    // Splitting and writing the list anew, not adding a comma and the text, keeps an empty list
    // from gaining an empty first entry.
    wxArrayString texts = SplitChoiceList(choiceList);
    texts.Add(text);
    return FormatCsvLine(texts);
}
} // namespace qzx
