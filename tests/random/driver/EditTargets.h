#pragma once
// The cells and value fields that take a typed value the check can follow, and the grid cells that
// open a popup, as the windows that take input show them.
#include "EditTarget.h"
#include "random/ArrivalCheck.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class wxGrid;
class wxTopLevelWindow;

namespace randominput
{
// The kind of value a grid cell's editor takes; false for a choice, no editor or a limit.
bool CellKind(wxGrid* grid, int row, int col, ArrivalCheck::Kind& kind);

// What a window's targets are: grid cells that take a checked value, those and value fields that
// take a checked number, grid cells that open a popup, or any grid cell (a click that moves the
// cursor).
enum class Targets
{
    kCells,
    kCellsAndFields,
    kPopupCells,
    kAnyCells,
};

// The windows that take input and show targets of the kind, each with its targets; the filter picks
// the windows.
void CollectEditTargets(Targets kind, const std::function<bool(wxTopLevelWindow*)>& takes,
                        std::vector<wxTopLevelWindow*>& tops,
                        std::vector<std::vector<EditTarget>>& targetsOf);

// Of the targets of the windows, the one the bits choose or, when another window covers it, the next
// that none covers, in that window first; none when every one is covered.
std::optional<EditTarget> UncoveredTarget(const std::vector<std::vector<EditTarget>>& targetsOf, size_t top,
                                          uint64_t bits);

// Keeps the targets that take a number (of popups: the number popups), and the windows that have one.
void KeepNumberTargets(std::vector<wxTopLevelWindow*>& tops, std::vector<std::vector<EditTarget>>& targetsOf,
                       bool popups);
} // namespace randominput
