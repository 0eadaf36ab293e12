#pragma once
// The drive's 60-byte description of one parameter (table 9) or MMI item (table 90), little-endian.
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>

class ParameterRecord
{
public:
    static constexpr size_t kSize = 60;
    // Field offsets.
    static constexpr size_t kWord = 0;       // u16: index bits 0-9, group bits 10-14, ucsel bit 15
    static constexpr size_t kLevels = 2;     // u8: read level bits 0-2, write level 3-5, status 6-7
    static constexpr size_t kGroupIndex = 3; // u8
    static constexpr size_t kName = 4;       // 16 characters
    static constexpr size_t kText = 20;      // 16 characters
    static constexpr size_t kUnit = 36;      // 8 characters
    static constexpr size_t kLowerLimit = 44;
    static constexpr size_t kUpperLimit = 48;
    static constexpr size_t kValue2 = 52; // parameter: data set 2; MMI item: default value
    static constexpr size_t kValue = 56;
    static constexpr size_t kNameSize = 16;
    static constexpr size_t kTextSize = 16;
    static constexpr size_t kUnitSize = 8;

    ParameterRecord() = default;
    static ParameterRecord FromBytes(const uint8_t* bytes);

    uint8_t* Data() { return m_bytes.data(); }
    const uint8_t* Data() const { return m_bytes.data(); }

    // All bytes zero.
    void Clear();
    // Zero bytes with bytes 0 and 1 both 0xFF.
    void SetInvalid();
    bool IsValid() const { return !(m_bytes[0] == 0xFF && m_bytes[1] == 0xFF); }

    uint16_t GetIndex() const;
    void SetIndex(uint16_t index);
    uint16_t GetGroup() const;
    void SetGroup(uint16_t group);
    bool GetUcsel() const;
    void SetUcsel(bool flag);
    uint8_t GetReadLevel() const { return m_bytes[kLevels] & 0x07; }
    void SetReadLevel(uint8_t level);
    uint8_t GetWriteLevel() const { return (m_bytes[kLevels] >> 3) & 0x07; }
    void SetWriteLevel(uint8_t level);
    uint8_t GetStatus() const { return m_bytes[kLevels] >> 6; }
    void SetStatus(uint8_t status);
    uint8_t GetGroupIndex() const { return m_bytes[kGroupIndex]; }
    void SetGroupIndex(uint8_t position) { m_bytes[kGroupIndex] = position; }

    wxString GetName() const;
    wxString GetText() const;
    wxString GetUnit() const;
    // Zero-padded, without terminator when the text fills the field; longer texts are cut.
    void SetName(const wxString& name);
    void SetText(const wxString& text);
    void SetUnit(const wxString& unit);
    // The 16 text bytes, terminated.
    void CopyText(char (&out)[kTextSize + 1]) const;

    // Parameters hold floats at the value offsets, MMI items unsigned 32-bit integers.
    float GetFloat(size_t offset) const;
    void SetFloat(size_t offset, float value);
    uint32_t GetUInt(size_t offset) const;
    void SetUInt(size_t offset, uint32_t value);

    bool operator==(const ParameterRecord& other) const = default;

private:
    std::array<uint8_t, kSize> m_bytes{};
};

// An MMI item record has the layout of a parameter record.
using MMIRecord = ParameterRecord;
