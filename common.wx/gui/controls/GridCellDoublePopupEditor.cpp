/*
 * Edits a cell's double in a text popup, with one set of limits and tolerances taken from the
 * cell's map for both the typing checks and the change test.
 */
#include "common.wx/gui/controls/GridCellDoublePopupEditor.h"

#include "common.wx/base/controls/EditorMaps.h"
#include "common.wx/base/controls/ValueChangeTests.h"

#include <cfloat>

namespace qzx
{
GridCellDoublePopupEditor::GridCellDoublePopupEditor(GridGateway* gateway)
    : GridCellPopupEditor(gateway), m_relTolerance(DBL_EPSILON), m_absTolerance(DBL_MIN)
{
}

bool GridCellDoublePopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    // A key that starts an edit must pass the general test and also be a character the validator
    // takes.
    return GridCellPopupEditor::IsAcceptedKey(event) && m_validator.AcceptChar(event.GetUnicodeKey());
}

wxGridCellEditor* GridCellDoublePopupEditor::Clone() const
{
    // The clone starts with the default tolerances; its own OpenPopup sets them for the cell it
    // edits.
    return new GridCellDoublePopupEditor(GetGateway());
}

void GridCellDoublePopupEditor::OpenPopup(PropertyMap& properties)
{
    const DoubleEditLimits limits = PrepareDoubleEditorMap(properties);
    m_validator.SetRange(limits.minimum, limits.maximum);
    m_validator.SetTolerance(limits.relTolerance, limits.absTolerance);
    m_relTolerance = limits.relTolerance;
    m_absTolerance = limits.absTolerance;
    ShowTextPopup(properties, m_validator);
}

bool GridCellDoublePopupEditor::IsChanged()
{
    wxVariant value;
    // A cancelled edit has no confirmed value and so is no change.
    return GetConfirmedValue(value) &&
           IsDoubleChanged(value, GetStartValue(), m_relTolerance, m_absTolerance);
}
} // namespace qzx
