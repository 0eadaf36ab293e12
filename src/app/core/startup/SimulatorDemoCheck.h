#pragma once
// What the shipped simulator demo file must hold for the simulator document to work: the motor and
// setpoint parameters, the actual values with their display scales, templates, identification,
// version and a curve.
#include <wx/string.h>

#include <vector>

namespace qzx
{
class ParameterObjectVector;
}

// The fewest parameters that a user (level 2) can read and write.
constexpr size_t kDemoUserParameterCount = 30;

// One line per missing object or property ("#00060049 group_index"); empty when the objects serve.
std::vector<wxString> FindMissingDemoObjects(const qzx::ParameterObjectVector& objects);
