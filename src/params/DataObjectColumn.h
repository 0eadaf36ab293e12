#pragma once
// Drag-and-drop payload of a grid column: its index, 4 bytes little-endian, in the format
// "application/vnd.qz-wxgrid-column". The grid it comes from is known only inside this process:
// while a dragging object exists, its source window's handle is readable process-wide.
#include <wx/dataobj.h>
#include <wx/defs.h>

#include <cstdint>

class DataObjectColumn : public wxDataObjectSimple
{
public:
    static constexpr const char* kFormatName = "application/vnd.qz-wxgrid-column";

    // For receiving: column 0, no source.
    DataObjectColumn();
    // For a drag: records the source handle.
    DataObjectColumn(int column, WXWidget source);
    ~DataObjectColumn() override;

    int GetColumn() const { return m_column; }
    WXWidget GetSource() const { return m_source; }
    // The source handle of the object that exists now; null when none.
    static WXWidget GetCurrentSource() { return s_currentSource; }

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t length, const void* buffer) override;

private:
    int m_column = 0;
    WXWidget m_source = nullptr;
    static WXWidget s_currentSource;
};

// The window handle of the grid whose column is being dragged; null when none.
WXWidget GetColumnDragSource();
