#pragma once
// The side bar's texts (context "SideBar"); the pane caption is used by the main frame too.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextMenu.h"

namespace SideBarTexts
{
extern qzx::ResText Title;
extern qzx::ResText Help;
extern qzx::ResText StartLog;
extern qzx::ResText StopLog;
extern qzx::ResText OpenCsvFile;
extern qzx::ResText Timestamp;
extern qzx::ResText LogLabelValue1;
extern qzx::ResText LogLabelValue2;
extern qzx::ResTextMenu Up;
extern qzx::ResTextMenu UpHelp;
extern qzx::ResTextMenu Down;
extern qzx::ResTextMenu DownHelp;
extern qzx::ResTextMenu Top;
extern qzx::ResTextMenu TopHelp;
extern qzx::ResTextMenu Bottom;
extern qzx::ResTextMenu BottomHelp;
extern qzx::ResTextMenu Remove;
extern qzx::ResTextMenu RemoveHelp;
} // namespace SideBarTexts
