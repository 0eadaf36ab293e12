/*
 * Picks a cell's value from a list popup: the key test notes whether the list opens dropped down,
 * OpenPopup uses that note up, and IsChanged compares the confirmed number with the start value.
 */
#include "common.wx/gui/controls/GridCellChoicePopupEditor.h"

#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/base/controls/EditorMaps.h"
#include "common.wx/base/controls/ValueChangeTests.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"

namespace qzx
{
GridCellChoicePopupEditor::GridCellChoicePopupEditor(GridGateway* gateway) : GridCellPopupEditor(gateway) {}

bool GridCellChoicePopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    const KeyPress key{event.GetKeyCode(), event.GetUnicodeKey(), event.ControlDown(), event.AltDown()};
    // Kept in a member because OpenPopup is not given the key.
    m_dropDown = IsChoiceDropDownKey(key);
    return m_dropDown || GridCellPopupEditor::IsAcceptedKey(event);
}

wxGridCellEditor* GridCellChoicePopupEditor::Clone() const
{
    return new GridCellChoicePopupEditor(GetGateway());
}

void GridCellChoicePopupEditor::OpenPopup(PropertyMap& properties)
{
    PrepareChoiceEditorMap(properties, m_dropDown);
    // Used once: an edit begun without a key test must not inherit the dropped list.
    m_dropDown = false;
    ShowChoicePopup(properties, m_control, GetPopupPosition(), GetPopupSize());
}

bool GridCellChoicePopupEditor::IsChanged()
{
    wxVariant value;
    return GetConfirmedValue(value) && IsLongChanged(value, GetStartValue());
}
} // namespace qzx
