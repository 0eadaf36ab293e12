#pragma once
#include "common.wx/base/texts/MessageRecorder.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace testsupport
{
// The message texts of the recorded boxes, in order.
std::vector<wxString> MessageTexts(const qzx::MessageRecorder& recorder);
// The details list of the recorded box; empty when it has none or there is no such box.
std::vector<wxString> MessageDetails(const qzx::MessageRecorder& recorder, size_t index);
} // namespace testsupport
