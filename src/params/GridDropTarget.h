#pragma once
// Drop target of the parameter grid's column labels: takes a value column of the same grid.
#include <wx/dnd.h>

class ParameterGrid;

class GridDropTarget : public wxDropTarget
{
public:
    explicit GridDropTarget(ParameterGrid* grid);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

private:
    ParameterGrid* m_grid;
};
