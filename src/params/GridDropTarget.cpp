/*
 * Passes column drags over the label row on to the grid by their x position alone, as the height
 * within the labels does not matter.
 */
#include "params/GridDropTarget.h"

#include "params/DataObjectColumn.h"
#include "params/ParameterGrid.h"

GridDropTarget::GridDropTarget(ParameterGrid* grid) : wxDropTarget(new DataObjectColumn), m_grid(grid) {}

wxDragResult GridDropTarget::OnDragOver(wxCoord x, wxCoord, wxDragResult defaultResult)
{
    if (!m_grid)
        return defaultResult;
    return m_grid->OnColumnDragOver(x, defaultResult);
}

wxDragResult GridDropTarget::OnData(wxCoord x, wxCoord, wxDragResult)
{
    // GetData must succeed first: it fills the object read below.
    if (!m_grid || !GetData())
        return wxDragNone;
    return m_grid->DropColumn(x, *static_cast<DataObjectColumn*>(GetDataObject()));
}
