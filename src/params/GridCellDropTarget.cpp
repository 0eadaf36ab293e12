/*
 * Passes drags over the grid's cells on to the grid, which decides on them and applies them; the
 * data object made here belongs to the base class.
 */
#include "params/GridCellDropTarget.h"

#include "params/DataObjectValue.h"
#include "params/ParameterGrid.h"

GridCellDropTarget::GridCellDropTarget(ParameterGrid* grid) : wxDropTarget(new DataObjectValue), m_grid(grid)
{
}

wxDragResult GridCellDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult)
{
    if (!m_grid)
        return defaultResult;
    return m_grid->OnValueDragOver(x, y, defaultResult);
}

wxDragResult GridCellDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult)
{
    // GetData fills the data object, so it must succeed before the grid reads it.
    if (!m_grid || !GetData())
        return wxDragNone;
    return m_grid->DropValue(x, y, *static_cast<DataObjectValue*>(GetDataObject()));
}
