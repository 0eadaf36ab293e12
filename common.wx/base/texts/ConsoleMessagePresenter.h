#pragma once
#include "common.wx/base/texts/MessagePresenter.h"

namespace qzx
{
// The presenter of a process without message dialogs: writes the message and its details
// to the console output (an error line for boxes with the error icon) and answers as if
// the box had been closed (MessageRequest::CloseAnswer).
class ConsoleMessagePresenter : public MessagePresenter
{
public:
    int Present(const MessageRequest& request) override;
};
} // namespace qzx
