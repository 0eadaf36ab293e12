#pragma once
// The colours of values and cells in the parameter grid, control items and oscilloscope. Each is
// made when asked for, never before the toolkit runs.
#include <wx/colour.h>

wxColour GetTextColour();            // an unchanged value
wxColour GetModifiedOnlineColour();  // a changed value of a device document
wxColour GetModifiedOfflineColour(); // a changed value of a file document
wxColour GetEditableColour();        // background of an editable cell
wxColour GetReadOnlyColour();        // background of a read-only cell
wxColour GetDataSet1DiffColour();    // "value" cell whose two data sets differ
wxColour GetDataSet2DiffColour();    // "value_2" cell whose two data sets differ
wxColour GetCompareDiffColour();     // compare cell that differs from the value
wxColour GetCompareMissingColour();  // compare cell without a compare value
wxColour GetInvalidValueColour();    // value outside its limits
wxColour GetEditHighlightColour();   // grid cell being changed

// Oscilloscope channels 0 to 3; black for any other index.
wxColour GetChannelColour(int channel);
