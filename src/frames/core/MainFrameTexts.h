#pragma once
// The main frame's own texts (context "MainFrame") and those of the small dialogs it shows
// without classes of their own. Texts that no window shows stay in the catalogue.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ResTextError.h"
#include "common.wx/base/texts/ResTextMenu.h"

namespace MainFrameTexts
{
// Referenced by the program so that every text here is linked and registered.
void Link();

// Small dialogs.
extern qzx::ResText ConnectTitle;
extern qzx::ResText ConnectComPort;
extern qzx::ResText GaugeTitle;
extern qzx::ResText GaugeConnect;
extern qzx::ResText GaugeUpload;
extern qzx::ResText GaugeParameter;
extern qzx::ResText LanguageChangedTitle;
extern qzx::ResText LanguageChangedInfo;
extern qzx::ResText ChoiceMessage;
extern qzx::ResText ChoiceTitle;
extern qzx::ResText LanguageDownloadMessage;
extern qzx::ResText LanguageDownloadTitle;
extern qzx::ResText FactorySettings;
extern qzx::ResText FactorySettingsSave;
extern qzx::ResTextButton ButtonResetFactorySettings;
extern qzx::ResText FactorySettingsName;
extern qzx::ResText BatchMode;
// Shown in the empty centre when a task-bar group without a panel of its own is chosen.
extern qzx::ResText HintChooseEntry;
// Status text and tool tip of a file or offline copy whose writes into a drive are off while
// another window holds a connection.
extern qzx::ResText WritesWaitForPort;

// Batch log, firmware update and file dialogs.
extern qzx::ResText CmdLangTextDownload;
extern qzx::ResText CmdFileDownload;
extern qzx::ResText CmdFirmwareUpdate;
extern qzx::ResText CmdFileSave;
extern qzx::ResText CmdEOLFileSave;
extern qzx::ResText CmdResetError;
extern qzx::ResText CmdFirmwareVersion;
extern qzx::ResText CmdFirmwareSkipped;
extern qzx::ResText CmdFirmwareDone;
extern qzx::ResTextError CmdFirmwareFailed;
extern qzx::ResText CmdFirmwareAborted;    // the user aborted the update
extern qzx::ResText CmdFirmwareBootLoader; // added when the drive is left in its boot loader
extern qzx::ResText WriteDone;
extern qzx::ResText CmdFirmwareQuestion;
extern qzx::ResText TitleFirmwareDialog;
extern qzx::ResText FirmwareFile;
extern qzx::ResText TitleDownloadDialog;
extern qzx::ResText TitleMotorParameterDialog;
extern qzx::ResText TitleParameterUpdateDialog;
extern qzx::ResText TitleEtherCATDialog;
extern qzx::ResText AllParameterFiles;
extern qzx::ResText AllDownloadFiles;
extern qzx::ResText ManualNotOpened;

// Menus.
extern qzx::ResTextMenu MenuImportParameter;
extern qzx::ResTextMenu HelpImportParameter;
extern qzx::ResTextMenu HelpDeviceClose;
extern qzx::ResTextMenu MenuFirmwareUpdate;
extern qzx::ResTextMenu HelpFirmwareUpdate;
extern qzx::ResTextMenu MenuLanguageTextDownload;
extern qzx::ResTextMenu HelpLanguageTextDownload;
extern qzx::ResTextMenu MenuReset;
extern qzx::ResTextMenu HelpReset;
extern qzx::ResTextMenu MenuSelection;
extern qzx::ResTextMenu MenuDeviceInfo;
extern qzx::ResTextMenu HelpDeviceInfo;
extern qzx::ResTextMenu MenuAdministration;
extern qzx::ResTextMenu MenuSaveMotorData;
extern qzx::ResTextMenu HelpSaveMotorData;
extern qzx::ResTextMenu MenuSaveParameterUpdate;
extern qzx::ResTextMenu HelpSaveParameterUpdate;
extern qzx::ResTextMenu MenuParameterAdmin;
extern qzx::ResTextMenu HelpParameterAdmin;
extern qzx::ResTextMenu MenuMMIAdmin;
extern qzx::ResTextMenu HelpMMIAdmin;
extern qzx::ResTextMenu MenuCheckDeviceText;
extern qzx::ResTextMenu HelpCheckDeviceText;
extern qzx::ResTextMenu MenuAccessLevel;
extern qzx::ResTextMenu HelpAccessLevel;
extern qzx::ResTextMenu MenuSaveEtherCAT;
extern qzx::ResTextMenu HelpSaveEtherCAT;
extern qzx::ResTextMenu MenuProfinetName;
extern qzx::ResTextMenu HelpProfinetName;
extern qzx::ResTextMenu MenuTools;
extern qzx::ResTextMenu HelpTools;
extern qzx::ResTextMenu MenuFactorySettings;
extern qzx::ResTextMenu HelpFactorySettings;
extern qzx::ResTextMenu MenuWindow;
extern qzx::ResTextMenu MenuMyControls;
extern qzx::ResTextMenu HelpMyControls;
extern qzx::ResTextMenu MenuTaskbar;
extern qzx::ResTextMenu HelpTaskbar;
extern qzx::ResTextMenu MenuCloseAll;
extern qzx::ResTextMenu HelpCloseAll;
} // namespace MainFrameTexts
