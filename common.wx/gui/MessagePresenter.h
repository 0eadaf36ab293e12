#pragma once
#include "common.wx/gui/MessageRequest.h"

namespace qzx
{
// Every message box of the program goes through the current presenter. The default one
// shows qzx::MessageDialog modally; tests and the quiet batch mode install another one
// (see qzx::MessageRecorder) to capture the messages instead. GUI thread only.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;

    // Shows (or handles) one message box; returns the id of the button that ended it.
    virtual int Present(const MessageRequest& request) = 0;

    // The current presenter.
    static MessagePresenter& Get();
    // Installs a presenter (not owned; it must outlive its installation); nullptr puts the
    // default back. Returns the presenter that was installed before.
    static MessagePresenter* Set(MessagePresenter* presenter);
};
} // namespace qzx
