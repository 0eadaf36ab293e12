#include "device/records/ParameterRecord.h"

#include "device/protocol/LittleEndian.h"
#include "device/records/RecordTexts.h"

#include <cassert>
#include <cstring>

namespace
{
void CheckValueOffset(size_t offset)
{
    assert(offset + 4 <= ParameterRecord::kSize);
    (void)offset;
}
} // namespace

ParameterRecord ParameterRecord::FromBytes(const uint8_t* bytes)
{
    ParameterRecord record;
    std::memcpy(record.bytes_.data(), bytes, kSize);
    return record;
}

void ParameterRecord::Clear()
{
    bytes_.fill(0);
}

void ParameterRecord::SetInvalid()
{
    bytes_.fill(0);
    bytes_[0] = 0xFF;
    bytes_[1] = 0xFF;
}

uint16_t ParameterRecord::GetIndex() const
{
    return LittleEndian::LoadU16(&bytes_[kWord]) & 0x3FF;
}

void ParameterRecord::SetIndex(uint16_t index)
{
    const uint16_t word = LittleEndian::LoadU16(&bytes_[kWord]);
    LittleEndian::StoreU16(&bytes_[kWord], static_cast<uint16_t>((word & ~0x3FF) | (index & 0x3FF)));
}

uint16_t ParameterRecord::GetGroup() const
{
    return (LittleEndian::LoadU16(&bytes_[kWord]) >> 10) & 0x1F;
}

void ParameterRecord::SetGroup(uint16_t group)
{
    const uint16_t word = LittleEndian::LoadU16(&bytes_[kWord]);
    LittleEndian::StoreU16(&bytes_[kWord], static_cast<uint16_t>((word & ~0x7C00) | ((group & 0x1F) << 10)));
}

bool ParameterRecord::GetUcsel() const
{
    return (LittleEndian::LoadU16(&bytes_[kWord]) & 0x8000) != 0;
}

void ParameterRecord::SetUcsel(bool flag)
{
    const uint16_t word = LittleEndian::LoadU16(&bytes_[kWord]);
    LittleEndian::StoreU16(&bytes_[kWord], static_cast<uint16_t>(flag ? word | 0x8000 : word & 0x7FFF));
}

void ParameterRecord::SetReadLevel(uint8_t level)
{
    bytes_[kLevels] = static_cast<uint8_t>((bytes_[kLevels] & ~0x07) | (level & 0x07));
}

void ParameterRecord::SetWriteLevel(uint8_t level)
{
    bytes_[kLevels] = static_cast<uint8_t>((bytes_[kLevels] & ~0x38) | ((level & 0x07) << 3));
}

void ParameterRecord::SetStatus(uint8_t status)
{
    bytes_[kLevels] = static_cast<uint8_t>((bytes_[kLevels] & 0x3F) | ((status & 0x03) << 6));
}

wxString ParameterRecord::GetName() const
{
    return ExtractRecordText(kNameSize, &bytes_[kName]);
}

wxString ParameterRecord::GetText() const
{
    return ExtractRecordText(kTextSize, &bytes_[kText]);
}

wxString ParameterRecord::GetUnit() const
{
    return ExtractRecordText(kUnitSize, &bytes_[kUnit]);
}

void ParameterRecord::SetName(const wxString& name)
{
    CopyTextToBuffer(name, &bytes_[kName], kNameSize);
}

void ParameterRecord::SetText(const wxString& text)
{
    CopyTextToBuffer(text, &bytes_[kText], kTextSize);
}

void ParameterRecord::SetUnit(const wxString& unit)
{
    CopyTextToBuffer(unit, &bytes_[kUnit], kUnitSize);
}

void ParameterRecord::CopyText(char (&out)[kTextSize + 1]) const
{
    std::memcpy(out, &bytes_[kText], kTextSize);
    out[kTextSize] = '\0';
}

float ParameterRecord::GetFloat(size_t offset) const
{
    CheckValueOffset(offset);
    return LittleEndian::LoadF32(&bytes_[offset]);
}

void ParameterRecord::SetFloat(size_t offset, float value)
{
    CheckValueOffset(offset);
    LittleEndian::StoreF32(&bytes_[offset], value);
}

uint32_t ParameterRecord::GetUInt(size_t offset) const
{
    CheckValueOffset(offset);
    return LittleEndian::LoadU32(&bytes_[offset]);
}

void ParameterRecord::SetUInt(size_t offset, uint32_t value)
{
    CheckValueOffset(offset);
    LittleEndian::StoreU32(&bytes_[offset], value);
}
