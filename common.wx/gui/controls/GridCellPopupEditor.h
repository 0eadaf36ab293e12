#pragma once
#include "common.wx/base/values/PropertyMap.h"

#include <wx/grid.h>
#include <wx/variant.h>

namespace qzx
{
class GridCellPopupEditorCtrl;
class GridGateway;

// A wxGrid cell editor that edits in a popup over the cell: the gateway describes the cell in a
// property map and stores the confirmed value. The grid sees only an invisible control. EndEdit
// writes a changed value through the gateway and returns false, so the grid raises no
// cell-changed event. The base edits a plain text without checks.
class GridCellPopupEditor : public wxGridCellEditor
{
public:
    // The gateway is not owned and must outlive the editor and its clones; null: the default.
    explicit GridCellPopupEditor(GridGateway* gateway);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    // Hidden by the grid at the end of an edit, the control goes once the grid is done with it; the
    // grid makes a new one for the next edit. An edit begun before then keeps it.
    void Show(bool show, wxGridCellAttr* attr = nullptr) override;
    void BeginEdit(int row, int column, wxGrid* grid) override;
    bool EndEdit(int row, int column, const wxGrid* grid, const wxString& oldValue,
                 wxString* newValue) override;
    // Empty: storing happens in EndEdit.
    void ApplyEdit(int row, int column, wxGrid* grid) override;
    void Reset() override;
    bool IsAcceptedKey(wxKeyEvent& event) override;
    void StartingKey(wxKeyEvent& event) override;
    wxGridCellEditor* Clone() const override;
    wxString GetValue() const override;

    // The popup's value converted to the start value's kind.
    virtual wxVariant GetEditedValue();
    virtual void OpenPopup(PropertyMap& properties);
    virtual bool IsChanged();

    GridGateway* GetGateway() const { return m_gateway; }
    const wxVariant& GetStartValue() const { return m_startValue; }

protected:
    GridCellPopupEditorCtrl* GetPopupControl() const;
    // The control's value when an edit was confirmed; null after a cancel or without control.
    bool GetConfirmedValue(wxVariant& value) const;
    wxPoint GetPopupPosition() const;
    wxSize GetPopupSize() const;
    void ShowTextPopup(PropertyMap& properties, const wxValidator& validator);

private:
    GridGateway* m_gateway;
    wxVariant m_startValue;
    // Edits begun so far: the control of an ended edit goes only when no other began since.
    unsigned m_edits = 0;
};
} // namespace qzx
