/*
 * Fills a read-only combo box from a value table and translates between its selection and the
 * numbers attached to the items. SetValueTable wraps the control in an adapter through which
 * ReconcileComboItems edits the list. The numbers travel as LongValueData client objects, which
 * GetSelectedData and SelectData read back.
 */
#include "common.wx/gui/widgets/ComboBox.h"

#include "common.wx/base/widgets/ComboReconcile.h"
#include "common.wx/gui/widgets/LongValueData.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(ComboBox, wxComboBox);

namespace
{
// The combo box's items for the reconciliation.
class ComboBoxItems : public ComboItemList
{
public:
    explicit ComboBoxItems(wxComboBox* combo) : m_combo(combo) {}

    size_t GetCount() const override { return m_combo->GetCount(); }
    wxString GetText(size_t index) const override { return m_combo->GetString(static_cast<unsigned>(index)); }
    void SetNumber(size_t index, int32_t number) override
    {
        // The combo box owns its client objects: it deletes the item's former one here and the new
        // one along with the item.
        m_combo->SetClientObject(static_cast<unsigned>(index), new LongValueData(number));
    }
    void Insert(size_t index, const wxString& text, int32_t number) override
    {
        m_combo->Insert(text, static_cast<unsigned>(index), new LongValueData(number));
    }
    void Delete(size_t index) override { m_combo->Delete(static_cast<unsigned>(index)); }

private:
    // Not owned; the adapter lives only for the length of one SetValueTable call.
    wxComboBox* m_combo;
};
} // namespace

bool ComboBox::Create(wxWindow* parent, const wxString& value, const wxString& valueTable)
{
    const bool created =
        wxComboBox::Create(parent, kWindowId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxCB_READONLY, wxDefaultValidator, "qzxComboBox");
    if (!created)
        return false;
    // The items must be there before the start value is looked up among them.
    SetValueTable(valueTable);
    // A read-only combo box takes only the text of an item: the first equal ignoring case.
    const unsigned count = GetCount();
    // With the items A and C, the value "c" selects index 1. A value that matches no item selects
    // nothing.
    for (unsigned i = 0; i < count; ++i)
        if (GetString(i).IsSameAs(value, false))
        {
            SetSelection(static_cast<int>(i));
            break;
        }
    return created;
}

void ComboBox::SetValueTable(const wxString& valueTable)
{
    ComboBoxItems items(this);
    ReconcileComboItems(items, valueTable);
}

bool ComboBox::HasSelection() const
{
    return GetSelection() != wxNOT_FOUND;
}

// An item numbered -1 gives the same result as no selection; HasSelection tells the two apart.
long ComboBox::GetSelectedData() const
{
    const int selection = GetSelection();
    if (selection == wxNOT_FOUND)
        return m_noSelectionValue;
    const auto* data = dynamic_cast<const LongValueData*>(GetClientObject(static_cast<unsigned>(selection)));
    return data ? data->GetValue() : m_noSelectionValue;
}

// Searches by the attached number, not by index. When no item carries it, the current selection
// stays as it was.
bool ComboBox::SelectData(long number)
{
    const unsigned count = GetCount();
    for (unsigned i = 0; i < count; ++i)
    {
        const auto* data = dynamic_cast<const LongValueData*>(GetClientObject(i));
        if (data && data->GetValue() == number)
        {
            SetSelection(static_cast<int>(i));
            return true;
        }
    }
    return false;
}
} // namespace qzx
