/*
 * Echoes an error box with a single answer to the console before the box opens and blocks, then
 * returns the answer of the presenter behind.
 */
#include "app/core/startup/BatchMessagePresenter.h"

#include "app/core/startup/QuietMessagePresenter.h"
#include "common.wx/base/texts/MessageStyle.h"

BatchMessagePresenter::BatchMessagePresenter(qzx::MessagePresenter& shown) : m_shown(shown) {}

int BatchMessagePresenter::Present(const qzx::MessageRequest& request)
{
    if ((request.style & MSG_ICON_MASK) == MSG_ICON_ERROR && !QuietMessagePresenter::OffersChoice(request))
        m_console.Present(request);
    return m_shown.Present(request);
}
