/*
 * Answers a lookup for one cell with the attribute the grid computes, and falls back to the stored
 * attributes when it computes none.
 */
#include "params/ParameterGridAttrProvider.h"

#include "params/ParameterGrid.h"

wxGridCellAttr* ParameterGridAttrProvider::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const
{
    if ((kind == wxGridCellAttr::Any || kind == wxGridCellAttr::Cell) && row >= 0 && col >= 0)
        if (wxGridCellAttr* attr = m_grid->GetComputedCellAttr(row, col))
            return attr;
    return wxGridCellAttrProvider::GetAttr(row, col, kind);
}
