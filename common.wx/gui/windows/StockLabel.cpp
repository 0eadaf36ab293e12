/*
 * Gives standard buttons the program's own texts in place of wx's stock labels. GetStockLabel
 * builds a label for an id, falling back to wx for stock ids without an own text, and
 * ApplyStockLabels puts such labels on the buttons of a window that already exists.
 */
#include "common.wx/gui/windows/StockLabel.h"

#include "common.wx/base/texts/StandardTexts.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/menuitem.h>
#include <wx/window.h>

namespace qzx
{
namespace
{
// Null means the program has no text of its own for the id.
const ResText* StandardButton(wxWindowID id)
{
    using namespace StandardTexts;
    switch (id)
    {
    case wxID_CLOSE:
        return &ButtonClose;
    case wxID_SAVE:
        return &ButtonSave;
    case wxID_UNDO:
        return &ButtonUndo;
    case wxID_OK:
        return &ButtonOk;
    case wxID_CANCEL:
        return &ButtonCancel;
    case wxID_APPLY:
        return &ButtonApply;
    case wxID_YES:
        return &ButtonYes;
    case wxID_NO:
        return &ButtonNo;
    case wxID_FORWARD:
        return &ButtonNext;
    case wxID_BACKWARD:
        return &ButtonBack;
    default:
        return nullptr;
    }
}
} // namespace

wxString GetStockLabel(wxWindowID id, long flags)
{
    const ResText* button = StandardButton(id);
    if (!button)
        return wxIsStockID(id) ? wxGetStockLabel(id, flags) : wxString();

    wxString label = button->GetText();
    if (!(flags & wxSTOCK_WITH_MNEMONIC))
        label = wxStripMenuCodes(label, wxStrip_Mnemonics);
    if (flags & wxSTOCK_WITH_ACCELERATOR)
    {
        // The key follows a tab, the form in which wx menu labels carry it.
        const wxAcceleratorEntry accel = wxGetStockAccelerator(id);
        if (accel.IsOk())
            label << '\t' << accel.ToString();
    }
    return label;
}

void ApplyStockLabels(wxWindow* window)
{
    if (!window)
        return;
    for (wxWindow* child : window->GetChildren())
    {
        auto* button = dynamic_cast<wxButton*>(child);
        const wxWindowID id = child->GetId();
        // Only a button that still shows wx's default label is changed, so a text set on purpose
        // stays.
        if (button && StandardButton(id) && button->GetLabel() == wxGetStockLabel(id))
            button->SetLabel(GetStockLabel(id));
        // Children of every kind are entered, so buttons nested in panels are reached too.
        ApplyStockLabels(child);
    }
}
} // namespace qzx
