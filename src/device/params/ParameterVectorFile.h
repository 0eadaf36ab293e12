#pragma once
// Reading the program's parameter-object vector from a parameter list, with the normalisation of
// what older files store differently.
#include "device/records/NativeID.h"

#include <wx/string.h>

class DrevanParameterObjectVector;
class XMLNode;

// Reads the "parameterlist" child of the node into the vector (objects start from their
// definitions), normalises it, takes the device language from parameter 0x20101 and derives every
// text. False, with nothing normalised, when the list cannot be read.
bool ReadParameterVectorFile(DrevanParameterObjectVector& vector, const XMLNode& node);
// The operating times of 0x40001 and 0x40002 as "h:mm:ss" texts; "value_def" of parameters as
// "value_2" where that is absent.
void NormaliseLoadedVector(DrevanParameterObjectVector& vector);
// A property that is not a text holding a count of seconds becomes the text "h:mm:ss"; its
// modified mark stays as it was.
void NormaliseTimeText(DrevanParameterObjectVector& vector, NativeID id, const wxString& name);
