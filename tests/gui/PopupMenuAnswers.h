#pragma once
#include "common.wx/gui/windows/PopupMenu.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <deque>
#include <vector>

// Answers the context menus (qzx::PopupMenu) instead of showing them, for its lifetime: records
// each menu and chooses the next queued command id, or none when nothing is queued.
class PopupMenuAnswers
{
public:
    // What a menu was shown with.
    struct SeenMenu
    {
        std::vector<int> ids;
        std::vector<wxString> labels;
        wxPoint position;
    };

    PopupMenuAnswers();
    ~PopupMenuAnswers();
    PopupMenuAnswers(const PopupMenuAnswers&) = delete;
    PopupMenuAnswers& operator=(const PopupMenuAnswers&) = delete;

    // The next menu chooses the id.
    void Choose(int id) { m_queued.push_back(id); }
    const std::vector<SeenMenu>& Menus() const { return m_menus; }
    void Clear() { m_menus.clear(); }

private:
    int Present(qzx::PopupMenu& menu, const wxPoint& position);

    std::deque<int> m_queued;
    std::vector<SeenMenu> m_menus;
    qzx::PopupMenu::Presenter m_previous;
};
