#pragma once
#include "common.wx/base/texts/MessageRequest.h"

namespace qzx
{
// Every message box of the program (ShowMessage.h) goes through the current presenter.
// The program installs the dialog presenter at start-up (DialogMessagePresenter::Install,
// GUI layer); until then, and in processes without windows, the console presenter writes
// the messages to the console. Tests and the quiet batch mode install another one (see
// qzx::MessageRecorder) to capture the messages. GUI thread only.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;

    // Shows (or handles) one message box; returns the id of the button that ended it.
    virtual int Present(const MessageRequest& request) = 0;

    // The current presenter.
    static MessagePresenter& Get();
    // Installs a presenter (not owned; it must outlive its installation); nullptr puts the
    // console presenter back. Returns the presenter that was installed before.
    static MessagePresenter* Set(MessagePresenter* presenter);
};
} // namespace qzx
