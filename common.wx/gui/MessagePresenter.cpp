/*
 * Keeps one replaceable presenter for the program's messages and falls back to a default built on
 * first use.
 */
#include "common.wx/gui/MessagePresenter.h"

#include "common.wx/gui/DialogMessagePresenter.h"

namespace qzx
{
namespace
{
MessagePresenter& DefaultPresenter()
{
    static DialogMessagePresenter presenter;
    return presenter;
}

MessagePresenter* g_current = nullptr;
} // namespace

MessagePresenter& MessagePresenter::Get()
{
    return g_current ? *g_current : DefaultPresenter();
}

MessagePresenter* MessagePresenter::Set(MessagePresenter* presenter)
{
    // Read through Get() before the switch, so the result is never null.
    MessagePresenter* previous = &Get();
    g_current = presenter;
    return previous;
}
} // namespace qzx
