#pragma once
// The images that mark the two data sets, in the resources folder beside the program.
#include <wx/string.h>

wxString GetDataSet1BitmapPath();
wxString GetDataSet2BitmapPath();
