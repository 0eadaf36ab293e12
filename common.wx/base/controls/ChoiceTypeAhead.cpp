/*
 * Adds each character to the kept text and searches again with all of it: "1", then "12". An empty
 * text returns the current selection.
 */
#include "common.wx/base/controls/ChoiceTypeAhead.h"

#include "common.wx/base/controls/ChoiceEntries.h"

namespace qzx
{
int ChoiceTypeAhead::Type(const ChoiceEntries& entries, const wxString& text, int current)
{
    int selection = current;
    for (const wxUniChar c : text)
    {
        m_typed += c;
        selection = FindTypedEntry(entries, m_typed);
    }
    return selection;
}
} // namespace qzx
