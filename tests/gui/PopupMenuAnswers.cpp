/*
 * Stands in as the presenter of context menus and hands the previous one back at the end, so
 * instances must nest.
 */
#include "gui/PopupMenuAnswers.h"

#include <utility>

PopupMenuAnswers::PopupMenuAnswers()
    : m_previous(qzx::PopupMenu::SetPresenter([this](qzx::PopupMenu& menu, const wxPoint& position)
                                              { return Present(menu, position); }))
{
}

PopupMenuAnswers::~PopupMenuAnswers()
{
    qzx::PopupMenu::SetPresenter(std::move(m_previous));
}

int PopupMenuAnswers::Present(qzx::PopupMenu& menu, const wxPoint& position)
{
    SeenMenu seen;
    seen.position = position;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        seen.ids.push_back(item->GetId());
        seen.labels.push_back(item->GetItemLabel());
    }
    m_menus.push_back(std::move(seen));
    if (m_queued.empty())
        return wxID_NONE;
    // The queued id is returned whether or not the menu holds it; the recorded ids tell which were
    // on offer.
    const int id = m_queued.front();
    m_queued.pop_front();
    return id;
}
