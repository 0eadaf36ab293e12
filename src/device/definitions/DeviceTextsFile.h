#pragma once
// Reading of one language column of a device-texts file ("*.devicetexts.csv",
// "*.customdevicetexts.csv"): labels, value tables, device error texts, drive state texts and
// parameter group names.
#include <wx/string.h>

#include <cstdint>

class wxWindow;

namespace qzx
{
class ParameterObjectVector;
}

enum class DeviceTextsMode
{
    kFull,      // every row kind
    kLabelsOnly // only the label rows; the text tables stay as they are
};

// Reads the file's language column into the vector and the text tables; the line errors are shown
// in one message after the file was read. False when the file is missing (E10102) or cannot be
// opened (E1003), else true.
bool ReadDeviceTextsFile(wxWindow* parent, const wxString& path, uint32_t column,
                         qzx::ParameterObjectVector& vector, DeviceTextsMode mode);
