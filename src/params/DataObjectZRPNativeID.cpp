/*
 * Carries a native id through drag and drop and publishes it process-wide at construction, until a
 * destructor resets it to 0. SetData changes only the object's own id, not the published one.
 */
#include "params/DataObjectZRPNativeID.h"

#include "params/core/DropPayload.h"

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
    DropPayload::EncodeUInt32(m_nativeId, static_cast<unsigned char*>(buffer));
    return true;
}

bool DataObjectZRPNativeID::SetData(size_t length, const void* buffer)
{
    return DropPayload::DecodeUInt32(buffer, length, m_nativeId);
}
