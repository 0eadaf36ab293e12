#pragma once
#include "common.wx/gui/MessagePresenter.h"

namespace qzx
{
// The default presenter: builds a qzx::MessageDialog (with its details list), shows it
// modally and returns the pressed button's id.
class DialogMessagePresenter : public MessagePresenter
{
public:
    int Present(const MessageRequest& request) override;
};
} // namespace qzx
