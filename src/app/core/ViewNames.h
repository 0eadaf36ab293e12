#pragma once
// The names the views take, by which the main frame finds an open view of a kind.
#include <wx/string.h>

// View types of InverterView: 0 control, 1 actual values, 2 device information, 3 error state,
// 4 oscilloscope.
constexpr int kInverterViewTypeCount = 5;

// "control", "actValues", "deviceInfo", "errState", "oscilOnline"; for any other type the class
// name "InverterView".
wxString InverterViewName(int type);
// 0 "para", 1 "paraAdmin", 3 "MMIAdmin"; any other type the class name "InverterViewParameter".
wxString ParameterViewName(int type);
extern const wxString kMainViewName; // "InverterViewMain"
