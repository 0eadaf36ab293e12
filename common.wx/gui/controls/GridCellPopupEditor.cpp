/*
 * Runs a grid cell's edit through a popup. BeginEdit has the gateway fill a property map, keeps
 * the start value and calls the virtual OpenPopup; the control holds the grid and the popup's
 * outcome until EndEdit asks the virtual IsChanged and stores the value. Derived editors replace
 * the opening and the change test and leave this path as it is. The control may be destroyed
 * between edits, so the methods look it up again and cope with its absence.
 */
#include "common.wx/gui/controls/GridCellPopupEditor.h"

#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/controls/EditKeys.h"
#include "common.wx/base/controls/EditorMaps.h"
#include "common.wx/base/controls/ValueChangeTests.h"
#include "common.wx/gui/controls/GridCellPopupEditorCtrl.h"
#include "common.wx/gui/controls/GridGateway.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"

#include <wx/weakref.h>

namespace qzx
{
GridCellPopupEditor::GridCellPopupEditor(GridGateway* gateway) : m_gateway(gateway) {}

void GridCellPopupEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    m_control = new GridCellPopupEditorCtrl(parent, id);
    // The base pushes the handler onto m_control, so the control has to exist by now.
    wxGridCellEditor::Create(parent, id, evtHandler);
}

void GridCellPopupEditor::Show(bool show, wxGridCellAttr* attr)
{
    wxGridCellEditor::Show(show, attr);
    if (show || !m_control || !m_control->GetParent())
        return;
    // A scroll of the grid's cell window moves each of its children, a hidden one too, which GTK
    // refuses for a hidden widget (a Gtk-CRITICAL at each Page Down). A control that still lives
    // means its editor does; the pending call goes with the cell window. An edit begun meanwhile
    // (its control hidden under its popup) still needs it: the grid hides it at the edit's end.
    const wxWeakRef<wxWindow> control(m_control);
    const unsigned edits = m_edits;
    m_control->GetParent()->CallAfter(
        [this, control, edits]
        {
            // The weak reference is tested first: once the control is gone, the editor may be too,
            // and its members must not be read. With the call queued at edit count 3, a BeginEdit
            // before it runs makes the count 4 and the control stays.
            if (control && control.get() == m_control && m_edits == edits && !control->IsShown())
                Destroy();
        });
}

GridCellPopupEditorCtrl* GridCellPopupEditor::GetPopupControl() const
{
    return dynamic_cast<GridCellPopupEditorCtrl*>(m_control);
}

void GridCellPopupEditor::BeginEdit(int row, int column, wxGrid* grid)
{
    GridCellPopupEditorCtrl* control = GetPopupControl();
    if (!control || !grid)
        return;
    ++m_edits;
    // EndEdit receives the grid as const, but the gateway needs a mutable one to store the value,
    // so the control keeps this pointer.
    control->SetGrid(grid);
    control->ResetEdit();
    PropertyMap properties;
    if (m_gateway)
        m_gateway->GetCellProperties(row, column, grid, properties, static_cast<int>(SetMode::ConvertOrAdd));
    else
        GridGateway().GetCellProperties(row, column, grid, properties,
                                        static_cast<int>(SetMode::ConvertOrAdd));
    // Taken before OpenPopup, which may alter the map; IsChanged and GetEditedValue both rely on
    // it.
    m_startValue = PrepareEditStart(properties);
    // Hides the window directly: the editor's own Show(false) would queue the control's
    // destruction in the middle of the edit.
    control->Hide();
    OpenPopup(properties);
}

bool GridCellPopupEditor::EndEdit(int row, int column, const wxGrid*, const wxString&, wxString*)
{
    GridCellPopupEditorCtrl* control = GetPopupControl();
    wxGrid* grid = control ? control->GetGrid() : nullptr;
    // IsChanged is also false after a cancel, so nothing is written then.
    if (!grid || !IsChanged())
        return false;
    const wxVariant value = GetEditedValue();
    if (m_gateway)
        m_gateway->SetCellValue(row, column, grid, value);
    else
        GridGateway().SetCellValue(row, column, grid, value);
    // The grid calls ApplyEdit only after true, which is why that method can stay empty.
    return false;
}

void GridCellPopupEditor::ApplyEdit(int, int, wxGrid*) {}

void GridCellPopupEditor::Reset()
{
    if (GridCellPopupEditorCtrl* control = GetPopupControl())
        control->ResetEdit();
}

bool GridCellPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return IsGridEditStartKey(
        {event.GetKeyCode(), event.GetUnicodeKey(), event.ControlDown(), event.AltDown()});
}

void GridCellPopupEditor::StartingKey(wxKeyEvent& event)
{
    // The grid sends the key after BeginEdit, when the popup is already open; with no open popup
    // the key is dropped.
    if (PopupWindow* popup = PopupWindow::FindOpen(m_control))
        popup->InjectKey(event);
}

wxGridCellEditor* GridCellPopupEditor::Clone() const
{
    return new GridCellPopupEditor(m_gateway);
}

wxString GridCellPopupEditor::GetValue() const
{
    const GridCellPopupEditorCtrl* control = GetPopupControl();
    return control ? control->GetValue().MakeString() : wxString();
}

bool GridCellPopupEditor::GetConfirmedValue(wxVariant& value) const
{
    const GridCellPopupEditorCtrl* control = GetPopupControl();
    if (!control || control->IsCancelled())
        return false;
    // The argument is written only on success; after a cancel the caller's variant stays
    // untouched.
    value = control->GetValue();
    return true;
}

wxVariant GridCellPopupEditor::GetEditedValue()
{
    const GridCellPopupEditorCtrl* control = GetPopupControl();
    if (!control)
        return wxVariant();
    // The gateway thus gets the kind of value the cell started with, whatever kind the popup
    // confirmed.
    return ConvertToKindOf(control->GetValue(), m_startValue);
}

bool GridCellPopupEditor::IsChanged()
{
    wxVariant value;
    if (!GetConfirmedValue(value))
        return false;
    return IsVariantChanged(value, m_startValue);
}

wxPoint GridCellPopupEditor::GetPopupPosition() const
{
    if (!m_control)
        return wxDefaultPosition;
    // One pixel inside the control: a client area starting at screen point (200, 100) puts the
    // popup's target at (201, 101).
    return m_control->ClientToScreen(wxPoint(1, 1));
}

wxSize GridCellPopupEditor::GetPopupSize() const
{
    return m_control ? m_control->GetClientSize() : wxDefaultSize;
}

void GridCellPopupEditor::ShowTextPopup(PropertyMap& properties, const wxValidator& validator)
{
    ShowTextEditWithUnitPopup(properties, m_control, GetPopupPosition(), GetPopupSize(), validator,
                              "qzxTextEditWithUnitPopupWindow");
}

void GridCellPopupEditor::OpenPopup(PropertyMap& properties)
{
    // The map's value is prepared first, as the popup is built from this map.
    PrepareTextValue(properties);
    ShowTextPopup(properties, wxDefaultValidator);
}
} // namespace qzx
