#pragma once
// A menu bar (and a tool bar) as text, for comparisons with golden files.
#include <string>

class wxMenuBar;
class wxToolBar;

// One line per menu title, then one indented line per item: id, label with "&" and accelerator,
// help, "check"/"checked" for check items, "disabled" for disabled items; "----" for separators;
// submenus indented one step further.
std::string MenuBarText(const wxMenuBar* menuBar);
// One line per tool: id, kind, label; controls with their id and window name; separators.
std::string ToolBarText(const wxToolBar* toolBar);
// The golden file's text (tests/data/<name>); empty when it cannot be read.
std::string ReadGolden(const std::string& name);
