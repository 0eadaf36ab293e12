/*
 * Turns the message box forms into one qzx::MessageRequest and hands it to the current
 * MessagePresenter, whose answer goes back to the caller unchanged. The standard and error boxes
 * leave the buttons to the style word, while the two- and three-button forms meet in ShowCustom,
 * which fills parallel arrays of ids and labels.
 */
#include "common.wx/base/texts/ShowMessage.h"

#include "common.wx/base/texts/MessagePresenter.h"
#include "common.wx/base/texts/ResText.h"

#include <wx/app.h>

namespace
{
// Constructed during static initialization, so GetErrorCaption belongs after program start, not in
// another file's static initializer.
qzx::ResText g_errorTitle("ErrorMessage", "Title", "Error - $1");
} // namespace

int ShowMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style)
{
    qzx::MessageRequest request;
    request.parent = parent;
    request.message = message;
    request.caption = caption;
    request.style = style;
    return qzx::MessagePresenter::Get().Present(request);
}

namespace
{
int ShowCustom(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style,
               std::array<int, 3> ids, std::array<wxString, 3> labels)
{
    qzx::MessageRequest request;
    request.parent = parent;
    request.message = message;
    request.caption = caption;
    request.style = style;
    // Marks the ids and labels below as the source of the buttons; entry i of one array belongs to
    // entry i of the other.
    request.custom = true;
    request.ids = ids;
    request.labels = std::move(labels);
    return qzx::MessagePresenter::Get().Present(request);
}
} // namespace

int ShowTwoButtonDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style,
                        const wxString& label1, const wxString& label2)
{
    return ShowCustom(parent, message, caption, style, {wxID_OK, wxID_ABORT, 0},
                      {label1, label2, wxString()});
}

int ShowThreeButtonDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style,
                          const wxString& label1, int id2, const wxString& label2, const wxString& label3)
{
    // id2 has to differ from wxID_SAVE and wxID_ABORT, or the result does not tell which button
    // was pressed.
    return ShowCustom(parent, message, caption, style, {wxID_SAVE, id2, wxID_ABORT},
                      {label1, label2, label3});
}

int ShowErrorMessage(wxWindow* parent, const wxString& message, uint32_t style, const wxArrayString* details)
{
    qzx::MessageRequest request;
    request.parent = parent;
    request.message = message;
    request.caption = GetErrorCaption();
    request.style = style;
    if (details)
    {
        request.style |= MSG_RESIZABLE;
        request.details = *details;
    }
    return qzx::MessagePresenter::Get().Present(request);
}

wxString GetErrorCaption()
{
    wxString name;
    // Null when no application object exists; the name then stays empty.
    if (const wxAppConsole* app = wxAppConsole::GetInstance())
    {
        name = app->GetAppName();
        if (name.empty())
            name = app->GetClassName();
    }
    return g_errorTitle.Format1(name);
}
