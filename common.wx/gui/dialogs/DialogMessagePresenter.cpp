#include "common.wx/gui/dialogs/DialogMessagePresenter.h"

#include "common.wx/gui/dialogs/MessageDialog.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/app.h>
#include <wx/toplevel.h>

namespace
{
bool IsOnScreen(const wxWindow* window)
{
    return window && window->IsShown() && !window->IsBeingDeleted() &&
           !(wxTheApp && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(window)));
}
} // namespace

namespace qzx
{
wxWindow* DialogMessagePresenter::FindBoxParent(wxWindow* requested)
{
    if (IsOnScreen(FindTopLevelParent(requested)))
        return requested;
    if (wxWindow* active = FindTopLevelParent(wxGetActiveWindow()); IsOnScreen(active))
        return active;
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr; IsOnScreen(top))
        return top;
    // The window shown last, as the user sees it on top.
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetLast(); node;
         node = node->GetPrevious())
        if (IsOnScreen(node->GetData()))
            return node->GetData();
    return nullptr;
}

int DialogMessagePresenter::Present(const MessageRequest& request)
{
    // The box is transient for its parent from its creation on, so that it stays on top of it
    // even when the parent is mapped after the box (a box of the start-up or of a batch run).
    wxWindow* parent = FindBoxParent(request.parent);
    if (request.custom)
    {
        MessageDialog dialog(parent, request.message, request.caption, request.style, request.ids[0],
                             request.labels[0], request.ids[1], request.labels[1], request.ids[2],
                             request.labels[2]);
        if (request.details)
            MessageDialog::AddDetailsList(&dialog, &*request.details);
        return dialog.ShowModal();
    }
    MessageDialog dialog(parent, request.message, request.caption, request.style);
    if (request.details)
        MessageDialog::AddDetailsList(&dialog, &*request.details);
    return dialog.ShowModal();
}

MessagePresenter* DialogMessagePresenter::Install()
{
    static DialogMessagePresenter presenter;
    return MessagePresenter::Set(&presenter);
}
} // namespace qzx
