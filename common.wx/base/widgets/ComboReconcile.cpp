/*
 * Brings a list's items in line with a value table in one forward pass that settles item i for
 * entry i, then trims the surplus, so matching items survive instead of the list being rebuilt.
 */
#include "common.wx/base/widgets/ComboReconcile.h"

#include "common.wx/base/formats/ValueTable.h"

namespace qzx
{
namespace
{
// The first item from the start whose text equals the text ignoring case; count when none does.
size_t FindIgnoringCase(const ComboItemList& items, const wxString& text)
{
    const size_t count = items.GetCount();
    for (size_t p = 0; p < count; ++p)
        if (items.GetText(p).IsSameAs(text, false))
            return p;
    return count;
}
} // namespace

void ReconcileComboItems(ComboItemList& items, const wxString& valueTable)
{
    const ValueTable table(valueTable);
    const size_t n = table.GetCount();
    const wxString none;
    for (size_t i = 0; i < n; ++i)
    {
        const int32_t number = table.GetKeyAt(i);
        const wxString text = *table.FindText(number, &none);
        if (i < items.GetCount() && items.GetText(i) == text)
        {
            items.SetNumber(i, number);
            continue;
        }
        const size_t p = FindIgnoringCase(items, text);
        // A match before i is already settled and one at i differs only in case, so both lead to
        // an insertion. With p = 5 and i = 2, three deletions at 2 bring the match to 2.
        if (p < items.GetCount() && p > i)
        {
            for (size_t k = 0; k < p - i; ++k)
                items.Delete(i);
            items.SetNumber(i, number);
        }
        else
        {
            items.Insert(i, text, number);
        }
    }
    while (items.GetCount() > n)
        items.Delete(n);
}
} // namespace qzx
