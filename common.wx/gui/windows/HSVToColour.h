#pragma once
#include <wx/colour.h>

// An opaque colour from hue (degrees, 360 or more counts as 0), saturation and value (0 to 1).
wxColour HSVToColour(double hue, double saturation, double value);
