#pragma once
#include <wx/combobox.h>

namespace qzx
{
// A read-only combo box (window id 6046) whose items come from a value table ("1:A,3:C") and
// carry their numbers, so that callers select and read numbers.
class ComboBox : public wxComboBox
{
public:
    static constexpr int kWindowId = 6046;

    ComboBox() = default;
    // Window name "qzxComboBox"; the value text selects the first item equal to it ignoring case.
    bool Create(wxWindow* parent, const wxString& value, const wxString& valueTable);

    // Replaces the items in place (ReconcileComboItems); the selection is not restored.
    void SetValueTable(const wxString& valueTable);
    bool HasSelection() const;
    // The selected item's number; the no-selection value when none is selected or it has none.
    long GetSelectedData() const;
    // Selects the first item carrying the number, without an event; false when none does.
    bool SelectData(long number);
    void ResetDefaultValue() { m_noSelectionValue = -1; }

private:
    long m_noSelectionValue = -1;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ComboBox);
};
} // namespace qzx
