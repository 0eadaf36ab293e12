/*
 * Changes the message at the top of a dialog, in the existing static texts where UpdateTextSizer
 * can do so and otherwise by putting a new text sizer in first place. A null dialog or one without
 * a sizer is left alone.
 */
#include "common.wx/gui/windows/DialogMessage.h"

#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

void SetDialogMessage(wxDialog* dialog, const wxString& text)
{
    wxSizer* top = dialog ? dialog->GetSizer() : nullptr;
    if (!top)
        return;
    wxSizerItem* first = top->GetItem(static_cast<size_t>(0));
    // A message of as many lines as the shown one goes into its static texts.
    if (!first || !UpdateTextSizer(first->GetSizer(), dialog, text))
    {
        if (first)
        {
            if (wxSizer* old = first->GetSizer())
                old->Clear(true);
            else if (wxWindow* window = first->GetWindow())
                window->Destroy();
            top->Remove(0);
        }
        top->Insert(0, CreateTextSizer(dialog, text), 0, wxALIGN_CENTER | wxALL, 10);
    }
    top->Layout();
    dialog->Refresh();
    // Update paints now, without waiting for the event loop.
    dialog->Update();
}
