/*
 * Keeps one process-wide presenter pointer, where null stands for a console presenter built on
 * first use, so messages can be shown before anything is installed.
 */
#include "common.wx/base/texts/MessagePresenter.h"

#include "common.wx/base/texts/ConsoleMessagePresenter.h"

namespace qzx
{
namespace
{
MessagePresenter& FallbackPresenter()
{
    static ConsoleMessagePresenter presenter;
    return presenter;
}

MessagePresenter* g_current = nullptr;
} // namespace

MessagePresenter& MessagePresenter::Get()
{
    return g_current ? *g_current : FallbackPresenter();
}

MessagePresenter* MessagePresenter::Set(MessagePresenter* presenter)
{
    // Taken through Get, so the caller receives the console presenter, not nullptr, when none was
    // installed.
    MessagePresenter* previous = &Get();
    g_current = presenter;
    return previous;
}
} // namespace qzx
