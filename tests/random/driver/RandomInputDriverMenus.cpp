// The choice of an enabled menu item through a menu bar's menus, step by step as its menus open.
#include "RandomInputDriver.h"

#include "ScreenAreas.h"
#include "ShownWindows.h"
#include "frames/MainFrame.h"

#include <wx/menu.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <algorithm>

using namespace randominput;

namespace
{
// A menu item is chosen once its menu is open, which takes at most this long.
constexpr std::chrono::milliseconds kMenuStepLimit{1500};
} // namespace

wxMenu* RandomInputDriver::MenuPath::Title() const
{
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
        if (bar->GetMenuLabelText(i) == title)
            return bar->GetMenu(i);
    return nullptr;
}

wxMenuItem* RandomInputDriver::MenuPath::Item(size_t depth) const
{
    wxMenu* menu = Title();
    wxMenuItem* found = nullptr;
    for (size_t i = 0; menu && i <= depth && i < labels.size(); ++i)
    {
        found = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator() && item->GetItemLabelText() == labels[i] &&
                (i + 1 < labels.size() || item->GetId() == id))
                found = item;
        menu = found ? found->GetSubMenu() : nullptr;
    }
    return found;
}

bool RandomInputDriver::ChooseMenuItem(uint64_t b, uint64_t c, const std::function<bool(int id)>& filter)
{
    // The frames with a menu bar.
    std::vector<wxFrame*> frames;
    for (wxTopLevelWindow* top : ReadyTops())
        if (auto* frame = dynamic_cast<wxFrame*>(top);
            frame && frame->GetMenuBar() && (!filter || dynamic_cast<MainFrame*>(frame)))
            frames.push_back(frame);
    if (frames.empty())
        return false;
    wxFrame* frame = frames[ChooseTop(frames.size(), b)];
    wxMenuBar* bar = frame->GetMenuBar();
    // Every enabled item that does something, with the submenus on its way.
    std::vector<std::vector<wxMenuItem*>> paths;
    std::vector<wxMenu*> titles;
    std::function<void(wxMenu*, wxMenu*, std::vector<wxMenuItem*>)> collect =
        [&](wxMenu* title, wxMenu* menu, std::vector<wxMenuItem*> path)
    {
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            if (item->IsSeparator() || !item->IsEnabled())
                continue;
            std::vector<wxMenuItem*> next = path;
            next.push_back(item);
            if (item->GetSubMenu())
                collect(title, item->GetSubMenu(), next);
            else if (filter ? filter(item->GetId()) : item->GetId() != wxID_EXIT || c % 25 == 0)
            {
                paths.push_back(next);
                titles.push_back(title);
            }
        }
    };
    // The items' states as the menus show them when they open.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->IsEnabledTop(i))
        {
            bar->GetMenu(i)->UpdateUI(frame->GetEventHandler());
            collect(bar->GetMenu(i), bar->GetMenu(i), {});
        }
    if (paths.empty())
        return false;
    // A menu, then one of its items: a short menu's items come as often as its title.
    std::vector<wxMenu*> menus = titles;
    menus.erase(std::unique(menus.begin(), menus.end()), menus.end());
    wxMenu* title = menus[(b >> 8) % menus.size()];
    std::vector<size_t> inTitle;
    for (size_t i = 0; i < paths.size(); ++i)
        if (titles[i] == title)
            inTitle.push_back(i);
    // The program builds its menus anew (a drive swap does): each step looks its item up again by
    // the labels on its way, none keeps the menus' objects.
    MenuPath path;
    path.frame = frame;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->GetMenu(i) == title)
            path.title = bar->GetMenuLabelText(i);
    for (wxMenuItem* item : paths[inTitle[(b >> 24) % inTitle.size()]])
        path.labels.push_back(item->GetItemLabelText());
    path.id = paths[inTitle[(b >> 24) % inTitle.size()]].back()->GetId();
    std::string names = Utf8(path.title);
    for (const wxString& label : path.labels)
        names += " > " + Utf8(label);
    const bool byKeyboard = (c >> 8) % 2 == 0;
    Event("menu choice '" + names + "' of " + TopNameOf(frame) +
          (byKeyboard ? ", the last with Return" : ""));
    // The title first, then each item once its menu is on the screen.
    Plan(
        "click on the menu title of '" + names + "'",
        [this, path]
        {
            wxMenu* shown = path.Title();
            const wxRect area = shown ? WidgetArea(shown->m_owner) : wxRect();
            if (area.IsEmpty())
                return Progress::kGiveUp;
            const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
            Event("click on menu title at " + PointText(point), false);
            m_input.Click(point, 1, 1);
            return Progress::kDone;
        },
        kMenuStepLimit);
    PlanMenuPath(path, byKeyboard, c);
    return true;
}

void RandomInputDriver::PlanMenuPath(const MenuPath& path, bool byKeyboard, uint64_t c)
{
    for (size_t i = 0; i < path.labels.size(); ++i)
    {
        const bool last = i + 1 == path.labels.size();
        const std::string label = Utf8(path.labels[i]);
        Plan(
            "choose menu item '" + label + "'",
            [this, path, i, last, byKeyboard, label]
            {
                // The item is on the screen once its menu is; one the program built anew is looked up.
                wxMenuItem* item = path.Item(i);
                if (!item)
                    return Progress::kGiveUp;
                GtkWidget* widget = item->GetMenuItem();
                const wxRect area = WidgetArea(widget);
                if (area.IsEmpty())
                    return Progress::kWait;
                if (!gtk_widget_is_sensitive(widget))
                    return Progress::kGiveUp;
                const wxPoint point(area.x + area.width / 2, area.y + area.height / 2);
                if (last && byKeyboard)
                {
                    // Pointed at, then Return: the window it opens comes from the keyboard.
                    Event("point at menu item '" + label + "' and key Return", false);
                    m_input.Move(point);
                    m_input.PressKey(XK_Return);
                }
                else
                {
                    Event("click on menu item '" + label + "' at " + PointText(point), false);
                    m_input.Click(point, 1, 1);
                }
                return Progress::kDone;
            },
            kMenuStepLimit);
    }
    if (!byKeyboard)
        return;
    // The first edit in the window the keyboard opened, typed at once into the cell that has the
    // keyboard.
    const auto begun = std::make_shared<Clock::time_point>();
    Plan("type into the window the menu opened",
         [this, begun, c]
         {
             if (*begun == Clock::time_point())
                 *begun = Clock::now();
             if (TypedEditAtFocus(c >> 16, c >> 24))
                 return Progress::kDone;
             return Clock::now() - *begun < std::chrono::milliseconds(500) ? Progress::kWait
                                                                           : Progress::kDone;
         });
}
