/*
 * Builds a cell's text by the first form that fits: the entry of a value table, then a double with
 * its precision and unit, then the plain string of "value".
 */
#include "params/core/PropertyValueText.h"

#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/numbers/NumberText.h"

wxString FormatPropertyValue(const PropertyMap& properties, bool withoutUnit)
{
    if (properties.Has(wxS("value_table")) && properties.Has(wxS("value")))
    {
        ValueTable table(properties.GetAsString(wxS("value_table")));
        const int32_t key = properties.GetAsLong(wxS("value"), 0);
        // A value the table lacks gets an empty text first, so FormatEntry has an entry for it;
        // only this local table changes.
        if (!table.Has(key))
            table.SetText(key, wxString());
        return table.FormatEntry(key, properties.GetAsString(wxS("value_table_generate_template")));
    }
    if (properties.IsType(wxS("value"), wxS("double")))
    {
        const double value = properties.GetDouble(wxS("value"), 0.0);
        const int prec = properties.GetAsLong(wxS("prec"), -1);
        if (withoutUnit)
            return FormatDouble(value, prec, -1, wxString(), wxString(), wxString());
        return FormatDouble(value, prec, -1, wxString(), properties.GetAsString(wxS("unit")), wxS(" "));
    }
    return properties.GetAsString(wxS("value"));
}
