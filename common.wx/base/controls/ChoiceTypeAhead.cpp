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
        const int found = FindTypedEntry(entries, m_typed);
        if (found >= 0)
            selection = found;
        else if (m_typed.length() > 1)
            selection = -1;
    }
    return selection;
}
} // namespace qzx
