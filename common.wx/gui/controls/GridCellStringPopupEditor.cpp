/*
 * Edits a cell's text in a popup, with one validator for both the keys accepted and the text typed
 * there.
 */
#include "common.wx/gui/controls/GridCellStringPopupEditor.h"

#include "common.wx/base/controls/EditorMaps.h"
#include "common.wx/base/controls/ValueChangeTests.h"

namespace qzx
{
GridCellStringPopupEditor::GridCellStringPopupEditor(GridGateway* gateway) : GridCellPopupEditor(gateway) {}

bool GridCellStringPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return GridCellPopupEditor::IsAcceptedKey(event) && m_validator.AcceptChar(event.GetUnicodeKey());
}

wxGridCellEditor* GridCellStringPopupEditor::Clone() const
{
    // The copy gets this editor's gateway but a new validator, whose limit is set when the copy
    // opens its popup.
    return new GridCellStringPopupEditor(GetGateway());
}

void GridCellStringPopupEditor::OpenPopup(PropertyMap& properties)
{
    // The limit must be set before the validator goes to the popup; it is taken anew from the
    // properties at each opening.
    m_validator.SetMaxLength(PrepareStringEditorMap(properties));
    ShowTextPopup(properties, m_validator);
}

bool GridCellStringPopupEditor::IsChanged()
{
    wxVariant value;
    // Without a confirmed value the edit counts as unchanged, and the texts are not compared.
    return GetConfirmedValue(value) && IsTextChanged(value, GetStartValue());
}
} // namespace qzx
