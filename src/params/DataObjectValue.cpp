/*
 * Packs a value and its unit for a drag and unpacks them at the drop. Both constructors go through
 * SetUnit, which also publishes the unit process-wide; SetData fills only the members, so
 * receiving data leaves the published unit alone.
 */
#include "params/DataObjectValue.h"

#include "params/core/DropPayload.h"

#include <limits>

const wxString DataObjectValue::kNoUnit = wxS("#noUnit#");
wxString DataObjectValue::s_draggedUnit = wxS("#noUnit#");

DataObjectValue::DataObjectValue()
    : wxDataObjectSimple(wxDataFormat(kFormatName)), m_value(std::numeric_limits<double>::quiet_NaN())
{
    SetUnit(kNoUnit);
}

DataObjectValue::DataObjectValue(double value, const wxString& unit)
    : wxDataObjectSimple(wxDataFormat(kFormatName)), m_value(value)
{
    SetUnit(unit);
}

DataObjectValue::~DataObjectValue()
{
    s_draggedUnit = kNoUnit;
}

void DataObjectValue::SetUnit(const wxString& unit)
{
    // The member holds the shortened unit that travels, the static the unit as it was given.
    m_unit = DropPayload::TruncateUnit(unit);
    s_draggedUnit = unit;
}

size_t DataObjectValue::GetDataSize() const
{
    return DropPayload::kValueSize;
}

bool DataObjectValue::GetDataHere(void* buffer) const
{
    if (!buffer)
        return false;
    DropPayload::EncodeValue(m_value, m_unit, static_cast<unsigned char*>(buffer));
    return true;
}

bool DataObjectValue::SetData(size_t length, const void* buffer)
{
    return DropPayload::DecodeValue(buffer, length, m_value, m_unit);
}
