#pragma once
// Drop target of the parameter grid's cells: takes a value with a matching unit.
#include <wx/dnd.h>

class ParameterGrid;

class GridCellDropTarget : public wxDropTarget
{
public:
    explicit GridCellDropTarget(ParameterGrid* grid);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

private:
    ParameterGrid* m_grid;
};
