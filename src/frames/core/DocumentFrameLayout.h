#pragma once
// What the per-document frames show: the fixed native ids of their columns and sections, the split
// of the document's actual values into columns and the labels of the manuals.
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace DocumentFrameLayout
{
// Marks a square spacer in an id list.
constexpr uint32_t kSpacer = 0;

// Actual values: the two fixed columns.
extern const std::vector<uint32_t> kActualValuesColumn1;
extern const std::vector<uint32_t> kActualValuesColumn2;

// Manual control: the sections after the first, in order (sections 2 to 5).
extern const std::vector<std::vector<uint32_t>> kControlSections;
constexpr uint32_t kControlSection1Id = 0xD005B;
constexpr uint32_t kControlFirstExtraId = 0xD005D;
constexpr uint32_t kControlFirstExtraLabelId = 0x20005;
constexpr uint32_t kControlSecondExtraId = 0xD005E;
constexpr uint32_t kControlSecondExtraLabelId = 0x20007;

// Device information: the second grid, and the first grid for a device that has or lacks the
// odd-firmware mark 0x700C1.
extern const std::vector<uint32_t> kDeviceInfoGrid2;
std::vector<uint32_t> DeviceInfoGrid1(bool withOddFirmwareMark);

// The document's actual values in columns of at most p ids: two columns of p = (n + 1) / 2, but
// three of p = (n + 2) / 3 from 32 values on (31 give 16 and 15). Every column is there, also
// when empty.
std::vector<std::vector<uint32_t>> SplitActualValueColumns(const std::vector<uint32_t>& ids);

// The menu label of a manual: its file name after the last "/" or "\".
wxString ManualLabel(const wxString& path);
} // namespace DocumentFrameLayout
