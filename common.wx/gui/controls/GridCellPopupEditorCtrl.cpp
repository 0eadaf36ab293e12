#include "common.wx/gui/controls/GridCellPopupEditorCtrl.h"

#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/weakref.h>

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(GridCellPopupEditorCtrl, wxControl);

wxBEGIN_EVENT_TABLE(GridCellPopupEditorCtrl, wxControl)
    EVT_POPUP_CANCEL(wxID_ANY, GridCellPopupEditorCtrl::HandlePopupCancel)
    EVT_POPUP_OK(wxID_ANY, GridCellPopupEditorCtrl::HandlePopupOK)
    EVT_ERASE_BACKGROUND(GridCellPopupEditorCtrl::OnEraseBackground)
    EVT_PAINT(GridCellPopupEditorCtrl::OnPaint)
wxEND_EVENT_TABLE()

GridCellPopupEditorCtrl::GridCellPopupEditorCtrl(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTRANSPARENT_WINDOW,
                wxDefaultValidator, "control")
{
}

bool GridCellPopupEditorCtrl::Show(bool show)
{
    if (!wxControl::Show(show))
        return false;
    using WidgetShow = void (*)(void*);
    using SetChildVisible = void (*)(void*, int);
    static const auto widgetShow = ToolkitFunctions::Find<WidgetShow>(ToolkitFunctions::kWidgetShow);
    static const auto childVisible =
        ToolkitFunctions::Find<SetChildVisible>(ToolkitFunctions::kWidgetSetChildVisible);
    void* widget = GetHandle();
    if (!widget || !widgetShow || !childVisible)
        return true;
    // Hidden by the toolkit's child visibility, which leaves it unmapped, instead of its visibility.
    childVisible(widget, show);
    if (!show)
        widgetShow(widget);
    return true;
}

void GridCellPopupEditorCtrl::ResetEdit()
{
    m_cancelled = true;
    m_value = wxVariant();
}

void GridCellPopupEditorCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    ResetEdit();
    EndCellEdit();
}

void GridCellPopupEditorCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    m_value = event.GetValue();
    m_cancelled = false;
    EndCellEdit();
}

void GridCellPopupEditorCtrl::EndCellEdit()
{
    // The focus goes back to the grid without passing the control: the grid's handler on the
    // control ends the grid's edit a moment after the control loses the focus, and by then keys
    // typed right after this one may have begun the next edit.
    // Storing the value may close the grid's window at once.
    const wxWeakRef<wxWindow> grid(m_grid);
    if (grid)
    {
        if (m_grid->IsCellEditControlEnabled())
            m_grid->EnableCellEditControl(false);
        // When the user has put the focus into another window, the grid has it again once its
        // window is activated.
        if (grid && PopupWindow::IsFocusMovedAway())
            FocusInItsWindow(m_grid->GetGridWindow());
        else if (grid)
            grid->SetFocus();
    }
}

void GridCellPopupEditorCtrl::OnEraseBackground(wxEraseEvent&) {}

void GridCellPopupEditorCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
}
} // namespace qzx
