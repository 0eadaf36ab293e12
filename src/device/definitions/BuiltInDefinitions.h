#pragma once
// The definitions built into the program: display settings and access levels of device values,
// and the program-side objects of IO stimulation and manual control.

namespace qzx
{
class ParameterObjectVector;
}

// Creates the objects where missing and sets their properties (adding or replacing); labels set
// here replace those of the device texts.
void AddBuiltInDefinitions(qzx::ParameterObjectVector& vector);
