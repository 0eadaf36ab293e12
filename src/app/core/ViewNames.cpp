/*
 * Translates view type numbers to fixed names. Code that searches for a view compares these texts,
 * so naming and searching must both go through here.
 */
#include "app/core/ViewNames.h"

const wxString kMainViewName = wxS("InverterViewMain");

wxString InverterViewName(int type)
{
    switch (type)
    {
    case 0:
        return wxS("control");
    case 1:
        return wxS("actValues");
    case 2:
        return wxS("deviceInfo");
    case 3:
        return wxS("errState");
    case 4:
        return wxS("oscilOnline");
    default:
        return wxS("InverterView");
    }
}

wxString ParameterViewName(int type)
{
    switch (type)
    {
    case 0:
        return wxS("para");
    case 1:
        return wxS("paraAdmin");
    case 3:
        return wxS("MMIAdmin");
    // Type 2 has no name of its own and ends here as well.
    default:
        return wxS("InverterViewParameter");
    }
}
