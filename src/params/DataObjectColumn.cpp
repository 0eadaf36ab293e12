/*
 * Carries a dragged column's index through the toolkit's drag and drop, with the source window's
 * handle beside it in a static member. The handle is not part of the payload: a receiving object
 * learns the column through SetData, while its own source stays null.
 */
#include "params/DataObjectColumn.h"

#include "params/core/DropPayload.h"

WXWidget DataObjectColumn::s_currentSource = nullptr;

DataObjectColumn::DataObjectColumn() : wxDataObjectSimple(wxDataFormat(kFormatName)) {}

DataObjectColumn::DataObjectColumn(int column, WXWidget source)
    : wxDataObjectSimple(wxDataFormat(kFormatName)), m_column(column), m_source(source)
{
    s_currentSource = source;
}

DataObjectColumn::~DataObjectColumn()
{
    // Only a dragging object recorded itself.
    if (m_source)
        s_currentSource = nullptr;
}

size_t DataObjectColumn::GetDataSize() const
{
    return DropPayload::kIntSize;
}

bool DataObjectColumn::GetDataHere(void* buffer) const
{
    if (!buffer)
        return false;
    DropPayload::EncodeUInt32(static_cast<uint32_t>(m_column), static_cast<unsigned char*>(buffer));
    return true;
}

bool DataObjectColumn::SetData(size_t length, const void* buffer)
{
    // Decoded into a local first, so that a payload the decoder rejects leaves m_column unchanged.
    uint32_t column = 0;
    if (!DropPayload::DecodeUInt32(buffer, length, column))
        return false;
    m_column = static_cast<int32_t>(column);
    return true;
}

WXWidget GetColumnDragSource()
{
    return DataObjectColumn::GetCurrentSource();
}
