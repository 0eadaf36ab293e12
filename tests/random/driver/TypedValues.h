#pragma once
// The values the random input types into cells and value fields: fresh ones in the range the cell or
// field takes, with the keys that type and confirm them.
#include "EditTarget.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

class ArrivalCheck;
class InverterDocument;
class ParameterGrid;
class PropertyMap;

namespace randominput
{
// The range a typed number is drawn from.
bool NumberRange(const PropertyMap& properties, const InverterDocument* document, uint32_t id, double& low,
                 double& high);

// Draws the values typed one after the other into the check, starting in the row's cell of the
// grid (the item's field: row -1), each fresh and confirmed with a key, and appends the keys that
// type them. In a grid a value now and then goes into the next row's cell (Down after the confirming
// key) while that cell takes the same kind of value. Only the last value may lie beyond its range,
// and only the last may be confirmed with Tab. Fewer values when no fresh one is found; false when
// none is.
bool DrawValues(ArrivalCheck& check, const EditTarget& target, size_t count, bool beyond,
                std::mt19937_64& draw, std::vector<unsigned long>& keys);

// Whether the number lies in the range of the grid cell's parameter.
bool TakesNumber(ParameterGrid* grid, int row, int col, const wxString& text);

// The text the keys type.
wxString TextOfKeys(std::vector<unsigned long>::const_iterator from,
                    std::vector<unsigned long>::const_iterator to);
} // namespace randominput
