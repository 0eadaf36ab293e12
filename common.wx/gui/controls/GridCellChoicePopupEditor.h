#pragma once
#include "common.wx/gui/controls/GridCellPopupEditor.h"

namespace qzx
{
// A choice from "value_table" or "choice_list"; F4 opens the list dropped down.
class GridCellChoicePopupEditor : public GridCellPopupEditor
{
public:
    explicit GridCellChoicePopupEditor(GridGateway* gateway);

    bool IsAcceptedKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    void OpenPopup(PropertyMap& properties) override;
    bool IsChanged() override;

private:
    bool m_dropDown = false;
};
} // namespace qzx
