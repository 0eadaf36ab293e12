#pragma once
#include "common.wx/gui/validators/TextValidatorDecimal.h"
#include "common.wx/gui/controls/GridCellPopupEditor.h"

namespace qzx
{
// A signed 32-bit decimal number within "limit_lo" and "limit_hi", shown with "unit".
class GridCellLongPopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellLongPopupEditor(GridGateway* gateway);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    void OpenPopup(PropertyMap& properties) override;
    bool IsChanged() override;

private:
    TextValidatorDecimal m_validator;
};
} // namespace qzx
