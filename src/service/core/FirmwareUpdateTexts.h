#pragma once
// The texts of the firmware update (context "FirmwareUpdateDlg").
#include "common.wx/base/texts/ResText.h"

namespace FirmwareUpdateTexts
{
extern qzx::ResText Title;           // the dialog title
extern qzx::ResText Connect;         // before every connect
extern qzx::ResText Resetting;       // restart into the boot loader
extern qzx::ResText StartProg;       // programming opened
extern qzx::ResText Programming;     // records being written
extern qzx::ResText NormalMode;      // the closing command
extern qzx::ResText Disconnect;      // the disconnect
extern qzx::ResText Aborting;        // after Abort
extern qzx::ResText NoThreadMsg;     // no communication thread
extern qzx::ResText NoThreadTitle;   // caption of that message
extern qzx::ResText ErrorMsg;        // a record write failed; $1 the address
extern qzx::ResText ErrorCmd;        // a command or the disconnect failed
extern qzx::ResText ErrorFileFormat; // the file is not a good SREC file
extern qzx::ResText ErrorTitle;      // registered, not shown
} // namespace FirmwareUpdateTexts
