#include "params/core/PropertyValueText.h"

#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/numbers/NumberText.h"

wxString FormatPropertyValue(const PropertyMap& properties, bool withoutUnit)
{
    if (properties.Has("value_table") && properties.Has("value"))
    {
        ValueTable table(properties.GetAsString("value_table"));
        const int32_t key = properties.GetAsLong("value", 0);
        if (!table.Has(key))
            table.SetText(key, wxString());
        return table.FormatEntry(key, properties.GetAsString("value_table_generate_template"));
    }
    if (properties.IsType("value", "double"))
    {
        const double value = properties.GetDouble("value", 0.0);
        const int prec = properties.GetAsLong("prec", -1);
        if (withoutUnit)
            return FormatDouble(value, prec, -1, wxString(), wxString(), wxString());
        return FormatDouble(value, prec, -1, wxString(), properties.GetAsString("unit"), " ");
    }
    return properties.GetAsString("value");
}
