#pragma once
// Drag-and-drop payload of a value with its unit, 208 bytes in the format
// "application/vnd.qz-double-value": the double, then the unit in UTF-16LE. While a dragging
// object exists its unit is readable process-wide, so that drop targets can decide during
// drag-over; a receiving object, or the end of either, resets it to "#noUnit#".
#include <wx/dataobj.h>
#include <wx/string.h>

class DataObjectValue : public wxDataObjectSimple
{
public:
    static constexpr const char* kFormatName = "application/vnd.qz-double-value";
    static const wxString kNoUnit; // "#noUnit#"

    // For receiving: NaN and "#noUnit#".
    DataObjectValue();
    // For a drag.
    DataObjectValue(double value, const wxString& unit);
    ~DataObjectValue() override;

    double GetValue() const { return m_value; }
    // The unit as it travels (at most 99 UTF-16 code units).
    const wxString& GetUnit() const { return m_unit; }

    static const wxString& GetDraggedUnit() { return s_draggedUnit; }
    static bool IsUnitKnown() { return s_draggedUnit != kNoUnit; }

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    bool SetData(size_t length, const void* buffer) override;

private:
    void SetUnit(const wxString& unit);

    double m_value;
    wxString m_unit;
    static wxString s_draggedUnit;
};
