/*
 * Opens and closes the clipboard around each access; when it cannot be opened, a read gives empty
 * text and a write does nothing.
 */
#include "ClipboardText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

wxString ReadClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open())
    {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

void WriteClipboardText(const wxString& text)
{
    if (wxTheClipboard->Open())
    {
        // The clipboard takes ownership of the data object, so nothing deletes it here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}
