#pragma once
#include "common.wx/gui/controls/PopupWindowCancelEvent.h"
#include "common.wx/gui/controls/PopupWindowOKEvent.h"

#include <wx/control.h>
#include <wx/variant.h>

class wxGrid;

namespace qzx
{
// The invisible edit control of a grid popup editor: the owner of the popup, which receives its
// result and ends the grid's cell edit.
class GridCellPopupEditorCtrl : public wxControl
{
public:
    GridCellPopupEditorCtrl() = default;
    GridCellPopupEditorCtrl(wxWindow* parent, wxWindowID id);

    // Hidden, the control stays visible to the toolkit but is not drawn: a scroll of the grid's cell
    // window moves each of its children, which GTK refuses for a hidden widget (a Gtk-CRITICAL at
    // each scroll while an edit's popup is open over the hidden control).
    bool Show(bool show = true) override;

    // Cancelled, no value.
    void ResetEdit();
    virtual void OnPopupCancel(PopupWindowCancelEvent& event);
    virtual void OnPopupOK(PopupWindowOKEvent& event);

    void SetGrid(wxGrid* grid) { m_grid = grid; }
    wxGrid* GetGrid() const { return m_grid; }
    bool IsCancelled() const { return m_cancelled; }
    const wxVariant& GetValue() const { return m_value; }

private:
    void HandlePopupCancel(PopupWindowCancelEvent& event) { OnPopupCancel(event); }
    void HandlePopupOK(PopupWindowOKEvent& event) { OnPopupOK(event); }
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void EndCellEdit();

    wxGrid* m_grid = nullptr;
    bool m_cancelled = true;
    wxVariant m_value;

    wxDECLARE_DYNAMIC_CLASS(GridCellPopupEditorCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
