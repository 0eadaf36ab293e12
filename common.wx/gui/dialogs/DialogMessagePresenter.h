#pragma once
#include "common.wx/base/texts/MessagePresenter.h"

namespace qzx
{
// The program's presenter: builds a qzx::MessageDialog (with its details list), shows it
// modally and returns the pressed button's id.
class DialogMessagePresenter : public MessagePresenter
{
public:
    int Present(const MessageRequest& request) override;

    // The parent of a box: the requested window while its top-level window is shown, else the
    // active top-level window, else the application's top window, else the top-level window
    // shown last; none when no window is shown.
    static wxWindow* FindBoxParent(wxWindow* requested);

    // Makes the process-wide instance the current presenter (the program does this at
    // start-up, before the first message box); returns the presenter installed before.
    static MessagePresenter* Install();
};
} // namespace qzx
