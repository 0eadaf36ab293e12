#pragma once
// Layout of the PROFINET station name in drive memory page 0: four labels and a 16-byte header
// holding, per label, a u16 length and a u16 CRC-16 of its bytes.
#include "device/records/DeviceRecord.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Profinet
{
constexpr uint8_t kPage = 0;
constexpr uint32_t kHeaderAddress = 0x1007CF0;
constexpr size_t kHeaderSize = 16;
constexpr size_t kLabelCount = 4;
constexpr uint16_t kAbsent = 0xFFFF; // length and CRC word of an absent label
constexpr const char* kDefaultName = "corvel-drevan";

struct LabelSlot
{
    uint32_t address;
    size_t maxLength;
};
constexpr std::array<LabelSlot, kLabelCount> kLabelSlots = {
    {{0x1007C00, 63}, {0x1007C3F, 55}, {0x1007C76, 56}, {0x1007CAE, 63}}};

using Labels = std::array<std::string, kLabelCount>;
using Header = std::array<uint8_t, kHeaderSize>;

// The name split at its first three dots into four labels of Windows-1252 bytes, each cut to its
// maximum; anything after a fourth dot is dropped.
Labels SplitName(const wxString& name);
// Length and CRC of each label; empty labels 2 to 4 are absent, an empty label 1 has length and CRC 0.
Header BuildHeader(const Labels& labels);
uint16_t LabelLength(const Header& header, size_t label);
uint16_t LabelCrc(const Header& header, size_t label);

// The default name in a zeroed buffer.
void SetDefaultName(ProfinetNameBuffer& buffer);
// The name held in the buffer as text.
wxString NameText(const ProfinetNameBuffer& buffer);
} // namespace Profinet
