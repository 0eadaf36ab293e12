/*
 * Defines the main frame's texts and those of its dialogs as global objects. Each is built from a
 * context, a key and an English text, except the button text, which has no separate key. The
 * context groups the texts of one dialog or frame, and the key tells them apart within it. The
 * type differs by use: plain text, menu text, button text or error text. Within the MainFrame
 * context, the part of a key before the first dot groups related texts, such as "cmd", "title",
 * "device" or "admin".
 */
#include "frames/core/MainFrameTexts.h"

namespace MainFrameTexts
{
// The body is empty, so a call does nothing at run time. A reference to it still makes the linker
// take this object file from a static library, and the text objects below come with it.
void Link() {}

// A key is unique within its context and not beyond it: "title" stands under ConnectDlg, GaugeDlg
// and ChoiceDlg. The spelling also varies, with "Title" under LanguageChanged and
// LanguageDownloadDlg, so copy a key exactly.
qzx::ResText ConnectTitle("ConnectDlg", "title", "Connect to Device");
qzx::ResText ConnectComPort("ConnectDlg", "com port", "Select com port for device:");
qzx::ResText GaugeTitle("GaugeDlg", "title", "Data Transfer");
qzx::ResText GaugeConnect("GaugeDlg", "connect", "Connect to Device");
qzx::ResText GaugeUpload("GaugeDlg", "upload", "Uploading data from Device");
qzx::ResText GaugeParameter("GaugeDlg", "parameter", "Writing parameters");
// "$1" marks the place of an argument. Title and info each contain one, so both need a value when
// they are shown.
qzx::ResText LanguageChangedTitle("LanguageChanged", "Title", "Restart required - $1");
qzx::ResText LanguageChangedInfo("LanguageChanged", "Info",
                                 "You must restart $1 before your changes take effect");
qzx::ResText ChoiceMessage("ChoiceDlg", "message", "Select access level");
qzx::ResText ChoiceTitle("ChoiceDlg", "title", "Access level");
qzx::ResText LanguageDownloadMessage("LanguageDownloadDlg", "Message", "Available languages:");
qzx::ResText LanguageDownloadTitle("LanguageDownloadDlg", "Title", "Select language");
qzx::ResText
    FactorySettings("FactorySettingsDialog", "Factory Settings",
                    "You really want the device to factory settings? \nAll settings will be deleted!");
qzx::ResText FactorySettingsSave("FactorySettingsDialog", "Factory Settings Save",
                                 "It is recommended to save the settings first!");
// The arguments are in another order here: the text comes first, then the context.
qzx::ResTextButton ButtonResetFactorySettings("Reset Factory Settings", "FactorySettingsDialog");
qzx::ResText FactorySettingsName("FactorySettingsDialog", "Name", "Factory Settings");
qzx::ResText BatchMode("CommandLine", "BatchMode", "Switch to batch mode");
qzx::ResText HintChooseEntry("MainFrame", "hint.ChooseEntry", "Choose an entry in the task bar on the left.");
// The compiler joins adjacent literals without adding anything, so the space at the end of the
// first part is what separates the words.
qzx::ResText WritesWaitForPort("MainFrame", "status.writesWait",
                               "Writing into a drive is off while another window is connected to one: "
                               "close that window to write.");

// The texts from here to CmdEOLFileSave announce an action and take one argument, set in quotes by
// the text itself; a caller should not add quotes of its own. CmdResetError takes none.
qzx::ResText CmdLangTextDownload("MainFrame", "cmd.LangTextDownload", "Language text download: '$1'");
qzx::ResText CmdFileDownload("MainFrame", "cmd.FileDownload", "File download: '$1'");
qzx::ResText CmdFirmwareUpdate("MainFrame", "cmd.FirmwareUpdate", "Firmware update: '$1'");
qzx::ResText CmdFileSave("MainFrame", "cmd.FileSave", "Save file: '$1'");
qzx::ResText CmdEOLFileSave("MainFrame", "cmd.EOLFileSave", "Save EOL file: '$1'");
qzx::ResText CmdResetError("MainFrame", "cmd.ResetError", "Reset error");
// This key and those of the outcomes below extend "cmd.FirmwareUpdate", which is itself the key of
// CmdFirmwareUpdate. They are separate entries, so renaming one does not rename the others.
qzx::ResText CmdFirmwareVersion("MainFrame", "cmd.FirmwareUpdate.version", "Firmware in device: '$1'");
qzx::ResText CmdFirmwareSkipped("MainFrame", "cmd.FirmwareUpdate.skipped", "Firmware update not necessary.");
qzx::ResText CmdFirmwareDone("MainFrame", "cmd.FirmwareUpdate.done", "Firmware update completed.");
// The one text of type ResTextError in this list; the skipped, done and aborted outcomes are plain
// texts.
qzx::ResTextError CmdFirmwareFailed("MainFrame", "cmd.FirmwareUpdate.failed", "Firmware update failed.");
qzx::ResText CmdFirmwareAborted("MainFrame", "cmd.FirmwareUpdate.aborted", "Firmware update aborted.");
qzx::ResText CmdFirmwareBootLoader("MainFrame", "cmd.FirmwareUpdate.bootloader",
                                   "The drive waits in its boot loader for a new firmware update.");
qzx::ResText WriteDone("MainFrame", "write.done", "Data written to the device.");
// The two arguments are not interchangeable: "$1" is the version in the device and "$2" the
// version in the file. With 4.02 in the device and 3.86 in the file, swapping them would make the
// question claim that 3.86 is the newer one. A translation may reorder the sentence but has to
// keep the numbers with their meaning.
qzx::ResText CmdFirmwareQuestion("MainFrame", "cmd.FirmwareUpdate.question",
                                 "Firmware in device ('$1') is newer than firmware file ('$2')!\nAre you "
                                 "sure you want to overwrite the firmware?");
// The title and the file type below it are separate texts with unrelated keys, "title.srecdlg" and
// "srecfile", although both speak of the firmware update file.
qzx::ResText TitleFirmwareDialog("MainFrame", "title.srecdlg", "Select firmware update file");
qzx::ResText FirmwareFile("MainFrame", "srecfile", "Firmware update file");
qzx::ResText TitleDownloadDialog("MainFrame", "title.downloaddlg", "Select download file");
qzx::ResText TitleMotorParameterDialog("MainFrame", "title.motorparadlg", "Select motor parameter file");
qzx::ResText TitleParameterUpdateDialog("MainFrame", "title.paraupdatedlg", "Select parameter update file");
qzx::ResText TitleEtherCATDialog("MainFrame", "title.ethercatdlg", "Select EtherCAT file");
qzx::ResText AllParameterFiles("MainFrame", "AllParam.filetype", "All parameter files");
qzx::ResText AllDownloadFiles("MainFrame", "AllDownload.filetype", "All download files");
// The line break belongs to the text and splits the message after the file name; the key contains
// a space, which is part of it.
qzx::ResText
    ManualNotOpened("MainFrame", "manual.not opened",
                    "The manual '$1' could not be opened:\nno program to show this kind of file was found.");

// Menu and help texts come in pairs from here on: the help key is the menu key with "help " in
// front, as in "file.import parameter" and "help file.import parameter". Keep the two in step when
// renaming a key.
qzx::ResTextMenu MenuImportParameter("MainFrame", "file.import parameter", "&Import parameter");
qzx::ResTextMenu HelpImportParameter("MainFrame", "help file.import parameter", "Import parameter from file");
// This help text has no menu text beside it in this list.
qzx::ResTextMenu HelpDeviceClose("MainFrame", "help device.close", "Close device and file");
qzx::ResTextMenu MenuFirmwareUpdate("MainFrame", "device.firmware upd", "Firmware &Update");
qzx::ResTextMenu HelpFirmwareUpdate("MainFrame", "help device.firmware upd",
                                    "Download firmware update to device");
qzx::ResTextMenu MenuLanguageTextDownload("MainFrame", "device.lang text download",
                                          "&Language text download");
qzx::ResTextMenu HelpLanguageTextDownload("MainFrame", "help device.lang text download",
                                          "Download language text to device");
qzx::ResTextMenu MenuReset("MainFrame", "device.reset", "&Reset");
qzx::ResTextMenu HelpReset("MainFrame", "help device.reset", "Reset");
// A key without a dot, such as "tasks", "admin" or "window", names a menu title, which has no help
// text here; the keys of its entries add a dot and a name.
qzx::ResTextMenu MenuSelection("MainFrame", "tasks", "&Selection");
qzx::ResTextMenu MenuDeviceInfo("MainFrame", "tasks.device info", "&Device Info");
qzx::ResTextMenu HelpDeviceInfo("MainFrame", "help tasks.device info", "Show device information");
qzx::ResTextMenu MenuAdministration("MainFrame", "admin", "&Administration");
// The five entries with "admin." keys use the mnemonics S, U, P, M and C. A new entry needs a
// letter that is still free, or the key press becomes ambiguous.
qzx::ResTextMenu MenuSaveMotorData("MainFrame", "admin.save motor data", "&Save motor parameter");
qzx::ResTextMenu HelpSaveMotorData("MainFrame", "help admin.save motor data",
                                   "Write motor parameter to file");
qzx::ResTextMenu MenuSaveParameterUpdate("MainFrame", "admin.save para update",
                                         "Save parameter &update file");
qzx::ResTextMenu HelpSaveParameterUpdate("MainFrame", "help admin.save para update",
                                         "Write parameter update data to file");
qzx::ResTextMenu MenuParameterAdmin("MainFrame", "admin.para admin", "&Parameter Administration");
qzx::ResTextMenu HelpParameterAdmin("MainFrame", "help admin.para admin", "Administrate parameter");
qzx::ResTextMenu MenuMMIAdmin("MainFrame", "admin.mmi admin", "&MMI Administration");
qzx::ResTextMenu HelpMMIAdmin("MainFrame", "help admin.mmi admin", "Administrate MMI data");
qzx::ResTextMenu MenuCheckDeviceText("MainFrame", "admin.check devicetext", "&Check devicetext");
qzx::ResTextMenu HelpCheckDeviceText("MainFrame", "help admin.check devicetext", "Check devicetext");
// The "extra." entries use A, E, P and T as mnemonics.
qzx::ResTextMenu MenuAccessLevel("MainFrame", "extra.access level", "&Access Level");
qzx::ResTextMenu HelpAccessLevel("MainFrame", "help extra.access level", "Change access level");
qzx::ResTextMenu MenuSaveEtherCAT("MainFrame", "extra.save ethercat file", "Save &EtherCAT file");
qzx::ResTextMenu HelpSaveEtherCAT("MainFrame", "help extra.save ethercat file", "Save EtherCAT file");
qzx::ResTextMenu MenuProfinetName("MainFrame", "extra.profinet name", "&PROFINET Name");
qzx::ResTextMenu HelpProfinetName("MainFrame", "help extra.profinet name", "Set PROFINET name");
qzx::ResTextMenu MenuTools("MainFrame", "extra.tools", "&Tools");
qzx::ResTextMenu HelpTools("MainFrame", "help extra.tools", "Open an extern tool.");
// The key puts this pair with the "device." texts, although it stands after the "extra." ones; F
// does not clash with their U, L and R.
qzx::ResTextMenu MenuFactorySettings("MainFrame", "device.factory settings", "&Factory Settings");
qzx::ResTextMenu HelpFactorySettings("MainFrame", "help device.factory settings", "reset factory settings");
qzx::ResTextMenu MenuWindow("MainFrame", "window", "&Window");
// The menu text says "My Controls" and the help text says "sidebar"; the common key shows that
// they belong to the same entry.
qzx::ResTextMenu MenuMyControls("MainFrame", "window.my controls", "&My Controls");
qzx::ResTextMenu HelpMyControls("MainFrame", "help window.my controls", "Show/Hide sidebar");
qzx::ResTextMenu MenuTaskbar("MainFrame", "window.taskbar", "&Taskbar");
qzx::ResTextMenu HelpTaskbar("MainFrame", "help window.taskbar", "Show/Hide taskbar");
qzx::ResTextMenu MenuCloseAll("MainFrame", "window.close all", "&Close All");
qzx::ResTextMenu HelpCloseAll("MainFrame", "help window.close all", "Close all windows");
} // namespace MainFrameTexts
