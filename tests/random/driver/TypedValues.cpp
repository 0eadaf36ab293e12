#include "TypedValues.h"

#include "EditTargets.h"
#include "random/ArrivalCheck.h"
#include "random/XInput.h"
#include "app/document/InverterDocument.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "items/values/ControlItemWithEdit.h"
#include "params/ParameterGrid.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace randominput
{
namespace
{
// What confirms an edit: Return and the keypad's Enter, which leave the grid's cursor on the cell,
// and Tab, which leaves the edit for the next control (the last of a burst only).
const unsigned long kConfirmKeys[] = {XK_Return, XK_KP_Enter, XK_Tab};

// A typed value: a whole number in the range, of two digits or more where the range has them (a
// lost key shows), now and then beyond the range when it may be; or letters, at most high of them.
wxString TypedValue(ArrivalCheck::Kind kind, double low, double high, uint64_t bits, bool beyond)
{
    if (kind == ArrivalCheck::Kind::kText)
    {
        // Of three to eight letters, at most as many as the field takes (high).
        wxString text;
        const size_t length = std::min<size_t>(3 + bits % 6, static_cast<size_t>(std::max(high, 1.0)));
        for (size_t i = 0; i < length; ++i)
            text += wxUniChar('a' + (bits >> (4 + 5 * i)) % 26);
        return text;
    }
    if (beyond && bits % 10 == 0 && high < 99999)
        return wxString::Format("%.0f", high + 1 + static_cast<double>((bits >> 4) % 100));
    const double from = high >= 10 && low < 10 ? std::max(low, 10.0) : low;
    const auto span = static_cast<uint64_t>(high - from) + 1;
    return wxString::Format("%.0f", from + static_cast<double>((bits >> 4) % span));
}
} // namespace

bool NumberRange(const PropertyMap& properties, const InverterDocument* document, uint32_t id, double& low,
                 double& high)
{
    if (properties.GetAsBool("display int as hex", false) ||
        (document && (document->GetUnit(id) == "ipv4" || document->HasProperty(id, "value_table"))))
        return false;
    // A value field's limits, else a grid column's (the parameter's for its values), else the
    // parameter's.
    low = properties.GetAsDouble(
        "minvalue",
        properties.GetAsDouble("limit_lo", document ? document->GetDouble(id, "limit_lo", -1e6) : -1e6));
    high = properties.GetAsDouble(
        "maxvalue",
        properties.GetAsDouble("limit_hi", document ? document->GetDouble(id, "limit_hi", 1e6) : 1e6));
    low = std::max(std::ceil(low), -99999.0);
    high = std::min(std::floor(high), 99999.0);
    return low <= high;
}

bool DrawValues(ArrivalCheck& check, const EditTarget& target, size_t count, bool beyond,
                std::mt19937_64& draw, std::vector<unsigned long>& keys)
{
    auto* grid = dynamic_cast<ParameterGrid*>(target.grid.get());
    ControlItemWithEdit* item = target.item.get();
    if (!grid && !(item && item->GetValueControl()))
        return false;
    int row = grid ? target.row : -1;
    size_t drawn = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const bool last = i + 1 == count;
        const uint32_t id = check.IdOf(row);
        ArrivalCheck::Kind kind = target.kind;
        PropertyMap properties;
        if (id == 0 || (grid && (!CellKind(grid, row, target.col, kind) || kind != target.kind ||
                                 !grid->GetCellProperties(row, target.col, properties))))
            break;
        if (!grid)
            properties = item->GetValueControl()->GetProperties();
        double low = 0;
        double high = 0;
        InverterDocument* document = grid ? grid->GetDocument() : item->GetDocument();
        if (kind == ArrivalCheck::Kind::kNumber && !NumberRange(properties, document, id, low, high))
            break;
        if (kind == ArrivalCheck::Kind::kText)
            high = properties.GetAsDouble("limit_hi", 8);
        wxString value;
        bool fresh = false;
        for (int attempt = 0; attempt < 8 && !fresh; ++attempt)
            fresh = check.IsFresh(row, value = TypedValue(kind, low, high, draw(), beyond && last));
        if (!fresh)
            break;
        const uint64_t how = draw();
        std::vector<unsigned long> confirm{kConfirmKeys[how % (last ? std::size(kConfirmKeys) : 2)]};
        ArrivalCheck::Kind next = kind;
        const bool down = grid && !last && (how >> 8) % 3 == 0 && row + 1 < grid->GetNumberRows() &&
                          CellKind(grid, row + 1, target.col, next) && next == kind;
        if (down)
            confirm.push_back(XK_Down);
        std::string names;
        for (const unsigned long key : confirm)
            names += (names.empty() ? "" : " ") + XInput::KeyName(key);
        check.Add(row, value, names);
        for (const wxUniChar c : value)
            keys.push_back(c.GetValue());
        keys.insert(keys.end(), confirm.begin(), confirm.end());
        ++drawn;
        if (down)
            ++row;
    }
    return drawn > 0;
}

bool TakesNumber(ParameterGrid* grid, int row, int col, const wxString& text)
{
    PropertyMap properties;
    double low = 0;
    double high = 0;
    double value = 0;
    const uint32_t id = row >= 0 && static_cast<size_t>(row) < grid->GetIds().size()
                            ? grid->GetIds()[static_cast<size_t>(row)]
                            : 0;
    return id && grid->GetCellProperties(row, col, properties) &&
           NumberRange(properties, grid->GetDocument(), id, low, high) && text.ToCDouble(&value) &&
           value >= low && value <= high;
}

wxString TextOfKeys(std::vector<unsigned long>::const_iterator from,
                    std::vector<unsigned long>::const_iterator to)
{
    wxString text;
    for (; from != to; ++from)
        text += wxUniChar(static_cast<unsigned>(*from));
    return text;
}
} // namespace randominput
