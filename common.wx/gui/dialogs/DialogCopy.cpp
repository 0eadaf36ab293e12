/*
 * Binds copying of a dialog's text to a menu command, a context menu and a key. The text comes
 * from a callback that runs at the moment of copying, so it is the dialog's text as it stands
 * then.
 */
#include "common.wx/gui/dialogs/DialogCopy.h"

#include "common.wx/base/texts/StandardTexts.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/menu.h>

namespace qzx
{
void CopyTextToClipboard(const wxString& text)
{
    if (wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

bool IsCopyKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    return (key == 'c' || key == 'C') && event.ControlDown() && !event.AltDown() && !event.ShiftDown();
}

void BindCopyCommand(wxDialog* dialog, CopyTextSource text, bool contextMenu)
{
    dialog->Bind(
        wxEVT_MENU, [text](wxCommandEvent&) { CopyTextToClipboard(text()); }, wxID_COPY);
    if (!contextMenu)
        return;
    dialog->Bind(wxEVT_CONTEXT_MENU,
                 [dialog](wxContextMenuEvent&)
                 {
                     wxMenu menu;
                     menu.Append(wxID_COPY, StandardTexts::MenuEditCopy.GetText());
                     // PopupMenu returns only once the menu is closed, so a local menu will do;
                     // its choice arrives as the wxID_COPY command bound above.
                     dialog->PopupMenu(&menu);
                 });
}

void BindCopyKey(wxWindow* window, wxDialog* dialog, CopyTextSource text)
{
    window->Bind(wxEVT_KEY_UP,
                 [dialog, text](wxKeyEvent& event)
                 {
                     if (IsCopyKey(event) && dialog->IsShown() && dialog->IsEnabled())
                     {
                         CopyTextToClipboard(text());
                         return;
                     }
                     event.Skip();
                 });
}
} // namespace qzx
