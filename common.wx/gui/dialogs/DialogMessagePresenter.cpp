#include "common.wx/gui/dialogs/DialogMessagePresenter.h"

#include "common.wx/gui/dialogs/MessageDialog.h"

namespace qzx
{
int DialogMessagePresenter::Present(const MessageRequest& request)
{
    if (request.custom)
    {
        MessageDialog dialog(request.parent, request.message, request.caption, request.style, request.ids[0],
                             request.labels[0], request.ids[1], request.labels[1], request.ids[2],
                             request.labels[2]);
        if (request.details)
            MessageDialog::AddDetailsList(&dialog, &*request.details);
        return dialog.ShowModal();
    }
    MessageDialog dialog(request.parent, request.message, request.caption, request.style);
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
