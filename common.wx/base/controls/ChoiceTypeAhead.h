#pragma once
#include <wx/string.h>

namespace qzx
{
struct ChoiceEntries;

// What typing into a choice list selects. The keys typed in a row make one text: digits the entry of
// that number, other text the first entry that begins with it (FindTypedEntry). A text that stands
// for no entry, a single key included, selects nothing, so that confirming keeps the start value.
class ChoiceTypeAhead
{
public:
    // Types the text on; the selection to show (-1 for none) given the one shown now.
    int Type(const ChoiceEntries& entries, const wxString& text, int current);
    // The list's own keys chose an entry: the next key starts a new text.
    void Restart() { m_typed.clear(); }
    const wxString& GetTyped() const { return m_typed; }

private:
    wxString m_typed;
};
} // namespace qzx
