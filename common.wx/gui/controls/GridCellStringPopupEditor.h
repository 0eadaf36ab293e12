/*
 * Specializes the grid popup editor for plain text by overriding its key test, copying, opening
 * and change test.
 */
#pragma once
#include "common.wx/gui/validators/TextValidatorString.h"
#include "common.wx/gui/controls/GridCellPopupEditor.h"

namespace qzx
{
// A text of at most "limit_hi" characters.
class GridCellStringPopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellStringPopupEditor(GridGateway* gateway);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    void OpenPopup(PropertyMap& properties) override;
    bool IsChanged() override;

private:
    // Shared by IsAcceptedKey and OpenPopup, so between edits it keeps the limit of the last
    // opening.
    TextValidatorString m_validator;
};
} // namespace qzx
