#pragma once
// Gives every drawn cell of the parameter grid the attribute the grid computes for it (font,
// colours, read-only state, editor); rows and columns keep the stored attributes.
#include <wx/grid.h>

class ParameterGrid;

class ParameterGridAttrProvider : public wxGridCellAttrProvider
{
public:
    explicit ParameterGridAttrProvider(ParameterGrid* grid) : m_grid(grid) {}

    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override;

private:
    ParameterGrid* m_grid;
};
