/*
 * Reads and writes the fields of a record directly in its 60 bytes, so the bytes can be exchanged
 * with the drive as they are. Numbers go through the little-endian helpers and do not depend on
 * the byte order of the host. Index, group and ucsel share one word, and the two levels and the
 * status share one byte, so each of these setters reads the old content, replaces its own bits and
 * writes the rest back.
 */
#include "device/records/ParameterRecord.h"

#include "device/protocol/LittleEndian.h"
#include "device/records/RecordTexts.h"

#include <cassert>
#include <cstring>

namespace
{
void CheckValueOffset(size_t offset)
{
    // Guards the four-byte access in debug builds only; the highest offset that passes is 56, that
    // of kValue. The cast below keeps the parameter used when assert expands to nothing.
    assert(offset + 4 <= ParameterRecord::kSize);
    (void)offset;
}
} // namespace

ParameterRecord ParameterRecord::FromBytes(const uint8_t* bytes)
{
    ParameterRecord record;
    // Copies exactly kSize bytes, so the source must hold at least 60.
    std::memcpy(record.m_bytes.data(), bytes, kSize);
    return record;
}

void ParameterRecord::Clear()
{
    m_bytes.fill(0);
}

void ParameterRecord::SetInvalid()
{
    m_bytes.fill(0);
    // The word becomes 0xFFFF, which reads as index 1023, group 31 and ucsel set. Storing any
    // other index, as SetIndex does, makes IsValid true again.
    m_bytes[0] = 0xFF;
    m_bytes[1] = 0xFF;
}

uint16_t ParameterRecord::GetIndex() const
{
    return LittleEndian::LoadU16(&m_bytes[kWord]) & 0x3FF;
}

void ParameterRecord::SetIndex(uint16_t index)
{
    const uint16_t word = LittleEndian::LoadU16(&m_bytes[kWord]);
    // Index bits above bit 9 are cut so that they cannot spill into the group: word 0x8405 with
    // index 7 becomes 0x8407.
    LittleEndian::StoreU16(&m_bytes[kWord], static_cast<uint16_t>((word & ~0x3FF) | (index & 0x3FF)));
}

uint16_t ParameterRecord::GetGroup() const
{
    // The mask after the shift drops ucsel: 0xFC05 >> 10 is 0x3F, which leaves group 31.
    return (LittleEndian::LoadU16(&m_bytes[kWord]) >> 10) & 0x1F;
}

void ParameterRecord::SetGroup(uint16_t group)
{
    const uint16_t word = LittleEndian::LoadU16(&m_bytes[kWord]);
    LittleEndian::StoreU16(&m_bytes[kWord], static_cast<uint16_t>((word & ~0x7C00) | ((group & 0x1F) << 10)));
}

bool ParameterRecord::GetUcsel() const
{
    return (LittleEndian::LoadU16(&m_bytes[kWord]) & 0x8000) != 0;
}

void ParameterRecord::SetUcsel(bool flag)
{
    const uint16_t word = LittleEndian::LoadU16(&m_bytes[kWord]);
    LittleEndian::StoreU16(&m_bytes[kWord], static_cast<uint16_t>(flag ? word | 0x8000 : word & 0x7FFF));
}

void ParameterRecord::SetReadLevel(uint8_t level)
{
    m_bytes[kLevels] = static_cast<uint8_t>((m_bytes[kLevels] & ~0x07) | (level & 0x07));
}

void ParameterRecord::SetWriteLevel(uint8_t level)
{
    m_bytes[kLevels] = static_cast<uint8_t>((m_bytes[kLevels] & ~0x38) | ((level & 0x07) << 3));
}

void ParameterRecord::SetStatus(uint8_t status)
{
    // The mask 0x3F keeps both levels; only the two low bits of the status are stored.
    m_bytes[kLevels] = static_cast<uint8_t>((m_bytes[kLevels] & 0x3F) | ((status & 0x03) << 6));
}

wxString ParameterRecord::GetName() const
{
    return ExtractRecordText(kNameSize, &m_bytes[kName]);
}

wxString ParameterRecord::GetText() const
{
    return ExtractRecordText(kTextSize, &m_bytes[kText]);
}

wxString ParameterRecord::GetUnit() const
{
    return ExtractRecordText(kUnitSize, &m_bytes[kUnit]);
}

void ParameterRecord::SetName(const wxString& name)
{
    CopyTextToBuffer(name, &m_bytes[kName], kNameSize);
}

void ParameterRecord::SetText(const wxString& text)
{
    CopyTextToBuffer(text, &m_bytes[kText], kTextSize);
}

void ParameterRecord::SetUnit(const wxString& unit)
{
    CopyTextToBuffer(unit, &m_bytes[kUnit], kUnitSize);
}

void ParameterRecord::CopyText(char (&out)[kTextSize + 1]) const
{
    // The raw bytes are copied without text conversion, and the extra byte holds the terminator
    // that a full field lacks.
    std::memcpy(out, &m_bytes[kText], kTextSize);
    out[kTextSize] = '\0';
}

float ParameterRecord::GetFloat(size_t offset) const
{
    CheckValueOffset(offset);
    return LittleEndian::LoadF32(&m_bytes[offset]);
}

void ParameterRecord::SetFloat(size_t offset, float value)
{
    CheckValueOffset(offset);
    LittleEndian::StoreF32(&m_bytes[offset], value);
}

uint32_t ParameterRecord::GetUInt(size_t offset) const
{
    CheckValueOffset(offset);
    return LittleEndian::LoadU32(&m_bytes[offset]);
}

void ParameterRecord::SetUInt(size_t offset, uint32_t value)
{
    CheckValueOffset(offset);
    LittleEndian::StoreU32(&m_bytes[offset], value);
}
