#pragma once
// Drag-and-drop payload of one device datum: its native id, 4 bytes little-endian, in the format
// "application/vnd.zrp-nativeid". While one exists its id is readable process-wide, so that drop
// targets can decide during drag-over.
#include <wx/dataobj.h>

#include <cstdint>

class DataObjectZRPNativeID : public wxDataObjectSimple
{
public:
    static constexpr const char* kFormatName = "application/vnd.zrp-nativeid";
    static constexpr size_t kPayloadSize = 4;

    explicit DataObjectZRPNativeID(uint32_t nativeId = 0);
    ~DataObjectZRPNativeID() override;

    uint32_t GetNativeID() const { return m_nativeId; }
    // The id of the object that exists now; 0 when none.
    static uint32_t GetCurrentID() { return s_currentId; }

    size_t GetDataSize() const override { return kPayloadSize; }
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t length, const void* buffer) override;

private:
    uint32_t m_nativeId;
    static uint32_t s_currentId;
};
