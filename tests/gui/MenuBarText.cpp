/*
 * Turns menus and tool bars into plain text with one line per entry, so a test can compare a whole
 * layout with a golden file at once. AppendMenu calls itself for submenus and adds two blanks of
 * indent per level. A null bar gives an empty text.
 */
#include "gui/MenuBarText.h"

#include "support/TestEnvironment.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <fstream>
#include <sstream>

namespace
{
void AppendMenu(std::ostringstream& out, const wxMenu* menu, const std::string& indent)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
        {
            out << indent << "----\n";
            continue;
        }
        wxString label = item->GetItemLabel();
        // The tab before an accelerator is written as a backslash and a t, which keeps it visible
        // in the golden file.
        label.Replace("\t", "\\t");
        const int id = item->GetId();
        // A submenu's negative id is assigned by the toolkit and could differ between runs, so the
        // word "menu" replaces it. A submenu with id 120 still prints 120, and an item without a
        // submenu prints its id even when negative.
        out << indent << (id < 0 && item->GetSubMenu() ? std::string("menu") : std::to_string(id)) << " | "
            << label.utf8_string() << " | " << item->GetHelp().utf8_string();
        if (item->IsCheckable())
            out << " | " << (item->IsChecked() ? "checked" : "check");
        if (!item->IsEnabled())
            out << " | disabled";
        out << "\n";
        if (const wxMenu* sub = item->GetSubMenu())
            AppendMenu(out, sub, indent + "  ");
    }
}
} // namespace

std::string MenuBarText(const wxMenuBar* menuBar)
{
    std::ostringstream out;
    if (!menuBar)
        return out.str();
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
    {
        out << menuBar->GetMenuLabel(i).utf8_string() << "\n";
        AppendMenu(out, menuBar->GetMenu(i), "  ");
    }
    return out.str();
}

std::string ToolBarText(const wxToolBar* toolBar)
{
    std::ostringstream out;
    if (!toolBar)
        return out.str();
    for (size_t i = 0; i < toolBar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(i));
        if (tool->IsSeparator())
            out << "----\n";
        else if (tool->IsControl())
            out << tool->GetId() << " | control " << tool->GetControl()->GetName().utf8_string() << "\n";
        else
            out << tool->GetId() << " | " << (tool->CanBeToggled() ? "check" : "normal") << " | "
                << tool->GetLabel().utf8_string() << "\n";
    }
    return out.str();
}

std::string ReadGolden(const std::string& name)
{
    std::ifstream in(testsupport::TestDataDir() + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
