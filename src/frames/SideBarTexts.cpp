/*
 * Defines the side bar's texts as global objects, each built from the context, a key and an
 * English wording. They are constructed during static initialization, so initializers of globals
 * in other source files must not rely on them.
 */
#include "frames/SideBarTexts.h"

namespace SideBarTexts
{
qzx::ResText Title("SideBar", "Title", "My Controls");
qzx::ResText Help("SideBar", "help", "Use context menu of items\nor drag and drop\nto add, sort or remove.");
qzx::ResText StartLog("SideBar", "start log", "Start log");
qzx::ResText StopLog("SideBar", "stop log", "Stop log");
qzx::ResText OpenCsvFile("SideBar", "openCSVFile", "Open log file");
qzx::ResText Timestamp("SideBar", "timestamp", "Timestamp");
qzx::ResText LogLabelValue1("SideBar", "log label value 1", " (Value 1)");
qzx::ResText LogLabelValue2("SideBar", "log label value 2", " (Value 2)");
// The ampersand marks the letter that picks the entry from the keyboard; U, D, T, B and R differ,
// so no two of these entries share one.
qzx::ResTextMenu Up("SideBar", "Up", "&Up");
qzx::ResTextMenu UpHelp("SideBar", "Up.help", "Move this item up");
qzx::ResTextMenu Down("SideBar", "Down", "&Down");
qzx::ResTextMenu DownHelp("SideBar", "Down.help", "Move this item down");
qzx::ResTextMenu Top("SideBar", "Top", "Move to &Top");
qzx::ResTextMenu TopHelp("SideBar", "Top.help", "Move this item to the top");
qzx::ResTextMenu Bottom("SideBar", "Bottom", "Move to &Bottom");
qzx::ResTextMenu BottomHelp("SideBar", "Bottom.help", "Move this item to the bottom");
qzx::ResTextMenu Remove("SideBar", "Remove", "&Remove");
qzx::ResTextMenu RemoveHelp("SideBar", "Remove.help", "Remove this item from the sidebar");
} // namespace SideBarTexts
