/*
 * Defines the progress and error texts of a firmware update, which share one context and differ by
 * key; FirmwareUpdateMachine puts most of them into its steps.
 */
#include "service/core/FirmwareUpdateTexts.h"

namespace FirmwareUpdateTexts
{
qzx::ResText Title("FirmwareUpdateDlg", "title", "Firmware update");
qzx::ResText Connect("FirmwareUpdateDlg", "connect", "Connect to Device");
qzx::ResText Resetting("FirmwareUpdateDlg", "resetting", "Reset in progress");
qzx::ResText StartProg("FirmwareUpdateDlg", "startprog", "Starting firmware update");
qzx::ResText Programming("FirmwareUpdateDlg", "programming", "Firmware update in progress");
qzx::ResText NormalMode("FirmwareUpdateDlg", "normalmode", "Resetting normal mode");
qzx::ResText Disconnect("FirmwareUpdateDlg", "disconnect", "Disconnecting");
qzx::ResText Aborting("FirmwareUpdateDlg", "aborting", "Aborting");
qzx::ResText NoThreadMsg("FirmwareUpdateDlg", "NoThread.msg", "Unable to start communication thread");
qzx::ResText NoThreadTitle("FirmwareUpdateDlg", "NoThread.title", "Error");
// The machine fills $1 with eight hex digits, so a failed write at 0x1F00 reads "Programming at
// #00001F00 failed."
qzx::ResText ErrorMsg("FirmwareUpdateDlg", "errormsg", "Programming at #$1 failed.");
qzx::ResText ErrorCmd("FirmwareUpdateDlg", "errorcmd", "Programming failed.");
// Also reported when the record loop is entered outside the programming state.
qzx::ResText ErrorFileFormat("FirmwareUpdateDlg", "error.fileformat", "Syntax error in file.");
qzx::ResText ErrorTitle("FirmwareUpdateDlg", "error.title", "Write error");
} // namespace FirmwareUpdateTexts
