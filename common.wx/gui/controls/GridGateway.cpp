/*
 * Moves a cell's value between a grid's table and the popup editors as text, asking the table
 * first whether it allows text access to that cell.
 */
#include "common.wx/gui/controls/GridGateway.h"

#include "common.wx/base/values/VariantConversion.h"

#include <wx/grid.h>

namespace qzx
{
GridGateway* GridGateway::Clone() const
{
    // There is no state to copy. A derived gateway must override this, or its clone falls back to
    // the table's cell text.
    return new GridGateway;
}

bool GridGateway::GetCellProperties(int row, int column, wxGrid* grid, PropertyMap& properties, int setMode)
{
    if (!grid || !grid->GetTable() || !grid->GetTable()->CanGetValueAs(row, column, wxGRID_VALUE_STRING))
        return false;
    return properties.Set(static_cast<SetMode>(setMode), "value",
                          wxVariant(grid->GetTable()->GetValue(row, column)));
}

bool GridGateway::SetCellValue(int row, int column, wxGrid* grid, const wxVariant& value)
{
    if (!grid || !grid->GetTable() || !grid->GetTable()->CanSetValueAs(row, column, wxGRID_VALUE_STRING))
        return false;
    // The conversion works in place, so it gets a copy; when it fails, the cell stays untouched.
    wxVariant text = value;
    if (!ConvertVariantType(text, wxT("string")))
        return false;
    grid->GetTable()->SetValue(row, column, text.GetString());
    return true;
}
} // namespace qzx
