#include "common.wx/gui/dialogs/DialogMessagePresenter.h"

#include "common.wx/gui/dialogs/MessageDialog.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <memory>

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
    // The box has its parent from its creation on, and comes over it; as a modal dialog it then stays
    // above every window of the program (ModalDialogHook).
    wxWindow* parent = FindBoxParent(request.parent);
    std::unique_ptr<MessageDialog> dialog;
    if (request.custom)
        dialog = std::make_unique<MessageDialog>(parent, request.message, request.caption, request.style,
                                                 request.ids[0], request.labels[0], request.ids[1],
                                                 request.labels[1], request.ids[2], request.labels[2]);
    else
        dialog = std::make_unique<MessageDialog>(parent, request.message, request.caption, request.style);
    if (request.details)
        MessageDialog::AddDetailsList(dialog.get(), &*request.details);
    // A parent that the window manager maps only after the box (at start-up, at the first idle
    // time of a batch run) is put over it; the box goes on top again when the parent comes up.
    const wxWeakRef<wxWindow> top(FindTopLevelParent(parent));
    MessageDialog* box = dialog.get();
    const auto raise = [box](wxActivateEvent& event)
    {
        if (event.GetActive())
            box->Raise();
        event.Skip();
    };
    if (top)
        top->Bind(wxEVT_ACTIVATE, raise);
    const int answer = dialog->ShowModal();
    if (top)
        top->Unbind(wxEVT_ACTIVATE, raise);
    return answer;
}

MessagePresenter* DialogMessagePresenter::Install()
{
    static DialogMessagePresenter presenter;
    return MessagePresenter::Set(&presenter);
}
} // namespace qzx
