#include "params/DataObjectZRPNativeID.h"

uint32_t DataObjectZRPNativeID::s_currentId = 0;

DataObjectZRPNativeID::DataObjectZRPNativeID(uint32_t nativeId)
    : wxDataObjectSimple(wxDataFormat(kFormatName)), m_nativeId(nativeId)
{
    s_currentId = nativeId;
}

DataObjectZRPNativeID::~DataObjectZRPNativeID()
{
    s_currentId = 0;
}

bool DataObjectZRPNativeID::GetDataHere(void* buffer) const
{
    if (!buffer)
        return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (size_t i = 0; i < kPayloadSize; ++i)
        bytes[i] = static_cast<unsigned char>(m_nativeId >> (8 * i));
    return true;
}

bool DataObjectZRPNativeID::SetData(size_t length, const void* buffer)
{
    if (!buffer || length < kPayloadSize)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    uint32_t id = 0;
    for (size_t i = 0; i < kPayloadSize; ++i)
        id |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    m_nativeId = id;
    return true;
}
