#pragma once
#include "common.wx/base/values/PropertyMap.h"

#include <wx/variant.h>

class wxGrid;

namespace qzx
{
// What the grid popup editors ask about a cell and where they store a confirmed value. The
// default reads and writes the cell text of the grid's table; derived gateways store elsewhere.
class GridGateway
{
public:
    GridGateway() = default;
    virtual ~GridGateway() = default;

    virtual GridGateway* Clone() const;
    // "value" = the cell text, set with the mode; false without grid, table or text access.
    virtual bool GetCellProperties(int row, int column, wxGrid* grid, PropertyMap& properties, int setMode);
    // Writes the value as text into the table's cell; false when that is not possible.
    virtual bool SetCellValue(int row, int column, wxGrid* grid, const wxVariant& value);
};
} // namespace qzx
