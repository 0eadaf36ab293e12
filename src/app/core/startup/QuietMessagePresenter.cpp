#include "app/core/startup/QuietMessagePresenter.h"

#include "common.wx/base/texts/MessageStyle.h"

#include <bitset>

QuietMessagePresenter::QuietMessagePresenter(qzx::MessagePresenter& asking) : m_asking(asking) {}

int QuietMessagePresenter::Present(const qzx::MessageRequest& request)
{
    if (OffersChoice(request))
        return m_asking.Present(request);
    return m_console.Present(request);
}

bool QuietMessagePresenter::OffersChoice(const qzx::MessageRequest& request)
{
    size_t buttons = 0;
    if (request.custom)
    {
        // As the dialog builds them: a labelled first button, further ones with a label and an id.
        for (size_t i = 0; i < request.ids.size(); ++i)
            if (!request.labels[i].empty() && (i == 0 || request.ids[i] != 0))
                ++buttons;
    }
    else
        buttons = std::bitset<32>(request.style & MSG_BUTTON_MASK).count();
    return buttons > 1;
}
