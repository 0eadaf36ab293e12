#pragma once
// A cell or a value field that takes a typed value the check can follow, or a cell that opens a popup.
#include "random/ArrivalCheck.h"
#include "items/values/ControlItemWithEdit.h"

#include <wx/gdicmn.h>
#include <wx/grid.h>
#include <wx/weakref.h>

#include <string>

struct EditTarget
{
    wxWeakRef<wxGrid> grid;
    int row = -1;
    int col = -1;
    wxWeakRef<ControlItemWithEdit> item;
    ArrivalCheck::Kind kind = ArrivalCheck::Kind::kNumber;
    std::string popup;          // the kind of popup the cell opens: "number", "text" or "choice"
    wxWeakRef<wxWindow> window; // what the pointer must lie over
    wxPoint point;
    std::string name;
};
