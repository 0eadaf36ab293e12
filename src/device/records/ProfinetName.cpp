/*
 * Converts a station name from text to labels and from labels to the header words, and reads those
 * words back. SplitName supplies the labels that BuildHeader measures, so length and CRC refer to
 * the bytes after cutting.
 */
#include "device/records/ProfinetName.h"

#include "device/protocol/Crc16.h"
#include "device/protocol/LittleEndian.h"
#include "device/records/RecordTexts.h"
#include "common.wx/base/system/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace Profinet
{
Labels SplitName(const wxString& name)
{
    const std::string bytes = EncodeWindows1252(name);
    Labels labels;
    size_t start = 0;
    // A final dot leaves start equal to the size, where substr still gives an empty label; beyond
    // it substr would throw, so the loop ends.
    for (size_t i = 0; i < kLabelCount && start <= bytes.size(); ++i)
    {
        size_t dot = bytes.find('.', start);
        if (dot == std::string::npos)
            dot = bytes.size();
        labels[i] = bytes.substr(start, std::min(dot - start, kLabelSlots[i].maxLength));
        start = dot + 1;
    }
    return labels;
}

Header BuildHeader(const Labels& labels)
{
    Header header{};
    for (size_t i = 0; i < kLabelCount; ++i)
    {
        const std::string& label = labels[i];
        uint16_t length = static_cast<uint16_t>(label.size());
        uint16_t crc = Crc16(reinterpret_cast<const uint8_t*>(label.data()), label.size());
        // A first label that is empty counts as present with length 0, unlike the others.
        if (label.empty())
            length = crc = i == 0 ? 0 : kAbsent;
        LittleEndian::StoreU16(&header[4 * i], length);
        LittleEndian::StoreU16(&header[4 * i + 2], crc);
    }
    return header;
}

uint16_t LabelLength(const Header& header, size_t label)
{
    return LittleEndian::LoadU16(&header[4 * label]);
}

uint16_t LabelCrc(const Header& header, size_t label)
{
    return LittleEndian::LoadU16(&header[4 * label + 2]);
}

void SetDefaultName(ProfinetNameBuffer& buffer)
{
    // The copy below brings no terminator; the zeros set here end the text.
    buffer.Clear();
    std::memcpy(buffer.Data(), kDefaultName, std::strlen(kDefaultName));
}

wxString NameText(const ProfinetNameBuffer& buffer)
{
    // The last byte of the buffer is left out of the text.
    return ExtractRecordText(ProfinetNameBuffer::kSize - 1, buffer.Data());
}
} // namespace Profinet
