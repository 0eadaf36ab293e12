/*
 * Edits a cell's whole number in a text popup: OpenPopup takes the limits from the cell's map into
 * the validator, and IsChanged tests the confirmed number against the start value.
 */
#include "common.wx/gui/controls/GridCellLongPopupEditor.h"

#include "common.wx/base/controls/EditorMaps.h"
#include "common.wx/base/controls/ValueChangeTests.h"

namespace qzx
{
GridCellLongPopupEditor::GridCellLongPopupEditor(GridGateway* gateway) : GridCellPopupEditor(gateway) {}

bool GridCellLongPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return GridCellPopupEditor::IsAcceptedKey(event) && m_validator.AcceptChar(event.GetUnicodeKey());
}

wxGridCellEditor* GridCellLongPopupEditor::Clone() const
{
    return new GridCellLongPopupEditor(GetGateway());
}

void GridCellLongPopupEditor::OpenPopup(PropertyMap& properties)
{
    const LongEditLimits limits = PrepareLongEditorMap(properties);
    // Set before the popup opens, since the validator is handed over in the next call.
    m_validator.SetRange(limits.minimum, limits.maximum);
    ShowTextPopup(properties, m_validator);
}

bool GridCellLongPopupEditor::IsChanged()
{
    wxVariant value;
    // No tolerance is needed for whole numbers, unlike for doubles.
    return GetConfirmedValue(value) && IsLongChanged(value, GetStartValue());
}
} // namespace qzx
