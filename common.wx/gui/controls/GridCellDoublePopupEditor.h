#pragma once
#include "common.wx/gui/validators/TextValidatorDouble.h"
#include "common.wx/gui/controls/GridCellPopupEditor.h"

namespace qzx
{
// A double within "limit_lo" and "limit_hi" (tolerances "epsilon_rel", "epsilon_abs"), shown with "unit" and
// "prec".
class GridCellDoublePopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellDoublePopupEditor(GridGateway* gateway);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    void OpenPopup(PropertyMap& properties) override;
    bool IsChanged() override;

private:
    TextValidatorDouble m_validator;
    // The validator's tolerances, for the change test.
    double m_relTolerance;
    double m_absTolerance;
};
} // namespace qzx
