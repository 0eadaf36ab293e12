/*
 * Gives callers a C++ name for each text, so that a misspelt name fails at compile time, while a
 * misspelt key would only fail to match in a lookup. The extern lines refer to objects constructed
 * in CatalogueTexts.cpp; the inline references are second names for objects owned by other modules
 * and add no registry entry. Callers use both kinds alike, for example E121 and E102. A new text
 * of the first kind needs a declaration here and a definition there.
 */
#pragma once
// The program's shared resource texts: brand texts, the numbered error texts, access-level names,
// shared menu and tool texts, write questions and setup texts, in one place. Texts that a lower
// layer defines beside their use are referred to here under their catalogue names; "tool.refresh"
// and "help tool.refresh" stand beside the refresh-timer control.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextError.h"
#include "common.wx/base/texts/ResTextMenu.h"
#include "common.wx/base/texts/ResTextSetup.h"
#include "device/definitions/DefinitionErrorTexts.h"
#include "device/params/ObjectReportTexts.h"
#include "device/protocol/ReportConnectError.h"

namespace CatalogueTexts
{
// Referenced by the program so that every text of the catalogue is linked and registered, also
// the texts that no window shows.
void Link();

// Brand texts: the product and its file kinds; a brand file replaces them.
extern qzx::ResText BrandVendor;
// Type, name and namespace have to match the definition in CatalogueTexts.cpp. A declaration
// without a definition still compiles and fails only when a user of it is linked.
extern qzx::ResText BrandVendorLong;
extern qzx::ResText BrandName;
extern qzx::ResText BrandProduct;
// The C++ name is not the key: FindBrandText finds this text with "FileExtension", and
// "BrandFileExtension" would not match it.
extern qzx::ResText BrandFileExtension;
extern qzx::ResText BrandFiles;
extern qzx::ResText BrandMotorFileExtension;
extern qzx::ResText BrandMotorFiles;
extern qzx::ResText BrandDownloadFiles;
extern qzx::ResText BrandDownloadFileExtension;
extern qzx::ResText BrandScopeFiles;
extern qzx::ResText BrandScopeFileExtension;
extern qzx::ResText BrandVendorUrl;
extern qzx::ResText BrandProductUrl;
extern qzx::ResText BrandUpdateUrl;

// Plain texts: documents, access levels, write questions, data sets, tools.
extern qzx::ResText NewFile;
// Contains $1 for the kind of file, which the declaration does not show; showing it unfilled would
// put "$1" before the user.
extern qzx::ResText AllFiles;
// A reference and not a copy, so a changed wording of the owner's text shows here too. Being
// inline, it can be defined in a header that many source files include and still be one entity;
// without that the linker would report multiple definitions.
inline qzx::ResText& ParameterPrefix = ObjectReportTexts::ParameterTitle;
inline qzx::ResText& MMIDataPrefix = ObjectReportTexts::MMITitle;
extern qzx::ResText RemoteControlManual;
// The caption for the access level; the five names after it are the levels themselves.
extern qzx::ResText AccessLevelCurrent;
extern qzx::ResText AccessLevelMMI;
extern qzx::ResText AccessLevelUser;
extern qzx::ResText AccessLevelOem;
extern qzx::ResText AccessLevelApplication;
extern qzx::ResText AccessLevelDeveloper;
// The write questions come as three pairs of title and question, for parameters, for values and
// for MMI data. Both halves have to be taken from the same pair.
extern qzx::ResText TitleWriteParameterQuestion;
extern qzx::ResText WriteParameterQuestion;
extern qzx::ResText TitleWriteValuesQuestion;
extern qzx::ResText WriteValuesQuestion;
extern qzx::ResText TitleWriteMMIQuestion;
extern qzx::ResText WriteMMIQuestion;
extern qzx::ResText DataSet1Name;
extern qzx::ResText DataSet2Name;
// Of type ResText, unlike the numbered errors, so it cannot be passed where a reference to a
// ResTextError is expected.
extern qzx::ResText NoError;
extern qzx::ResText ToolUnknown;

// Context menu of control items, frames and panels.
extern qzx::ResTextMenu MenuAdd2Sidebar;
extern qzx::ResTextMenu HelpAdd2Sidebar;

// Device commands: menu items, tool labels, tooltips and help texts.
extern qzx::ResTextMenu MenuDevice;
// The name prefixes tell the role: Menu is the item, Help its help text, Tool the label of the
// tool and HelpTool the help text of that tool. Help and HelpTool are separate objects even where
// their wording is equal.
extern qzx::ResTextMenu MenuDeviceAutowrite;
extern qzx::ResTextMenu HelpDeviceAutowrite;
extern qzx::ResTextMenu ToolAutowrite;
extern qzx::ResTextMenu HelpToolAutowrite;
extern qzx::ResTextMenu MenuDeviceRead;
// The parameter and MMI variants narrow the general read command, and their shown labels are the
// same, so a mix-up is visible only in the help text.
extern qzx::ResTextMenu MenuDeviceReadParameter;
extern qzx::ResTextMenu MenuDeviceReadMMI;
extern qzx::ResTextMenu HelpDeviceRead;
extern qzx::ResTextMenu HelpDeviceReadParameter;
extern qzx::ResTextMenu HelpDeviceReadMMI;
extern qzx::ResTextMenu ToolRead;
extern qzx::ResTextMenu HelpToolRead;
extern qzx::ResTextMenu HelpToolReadParameter;
extern qzx::ResTextMenu HelpToolReadMMI;
extern qzx::ResTextMenu MenuDeviceWrite;
extern qzx::ResTextMenu MenuDeviceWriteValues;
extern qzx::ResTextMenu HelpDeviceWrite;
extern qzx::ResTextMenu HelpDeviceWriteParameter;
extern qzx::ResTextMenu HelpDeviceWriteMMI;
extern qzx::ResTextMenu ToolWrite;
extern qzx::ResTextMenu HelpToolWrite;
extern qzx::ResTextMenu HelpToolWriteParameter;
extern qzx::ResTextMenu HelpToolWriteMMI;
extern qzx::ResTextMenu MenuDeviceDownload;
extern qzx::ResTextMenu HelpDeviceDownload;
extern qzx::ResTextMenu ToolDownload;
extern qzx::ResTextMenu HelpToolDownload;
// The DownloadFile texts take the data from a file; the Download texts without File write all data
// without naming a file as the source.
extern qzx::ResTextMenu MenuDeviceDownloadFile;
extern qzx::ResTextMenu HelpDeviceDownloadFile;
extern qzx::ResTextMenu ToolDownloadFile;
extern qzx::ResTextMenu HelpToolDownloadFile;
extern qzx::ResTextMenu MenuDeviceComm;
extern qzx::ResTextMenu HelpDeviceComm;

// File, connection and view commands.
extern qzx::ResTextMenu MenuFileImport;
extern qzx::ResTextMenu HelpFileImport;
extern qzx::ResTextMenu ToolImport;
extern qzx::ResTextMenu HelpToolImport;
extern qzx::ResTextMenu MenuFileExport;
extern qzx::ResTextMenu HelpFileExport;
extern qzx::ResTextMenu ToolExport;
extern qzx::ResTextMenu HelpToolExport;
extern qzx::ResTextMenu MenuDeviceConnect;
extern qzx::ResTextMenu HelpDeviceConnect;
extern qzx::ResTextMenu ToolConnect;
extern qzx::ResTextMenu HelpToolConnect;
extern qzx::ResTextMenu MenuDeviceDisconnect;
extern qzx::ResTextMenu HelpDeviceDisconnect;
extern qzx::ResTextMenu ToolDisconnect;
extern qzx::ResTextMenu HelpToolDisconnect;
// Named after "file", as its key is, although connecting and disconnecting are named after
// "device".
extern qzx::ResTextMenu MenuFileReconnect;
extern qzx::ResTextMenu HelpFileReconnect;
extern qzx::ResTextMenu ToolReconnect;
extern qzx::ResTextMenu HelpToolReconnect;
extern qzx::ResTextMenu MenuTasksActualValues;
extern qzx::ResTextMenu HelpTasksActualValues;
extern qzx::ResTextMenu ToolActualValues;
extern qzx::ResTextMenu HelpToolActualValues;
extern qzx::ResTextMenu MenuTasksParameter;
extern qzx::ResTextMenu HelpTasksParameter;
extern qzx::ResTextMenu ToolParameter;
extern qzx::ResTextMenu HelpToolParameter;
extern qzx::ResTextMenu MenuTasksErrorState;
extern qzx::ResTextMenu HelpTasksErrorState;
extern qzx::ResTextMenu ToolErrorState;
extern qzx::ResTextMenu HelpToolErrorState;
extern qzx::ResTextMenu MenuTasksControl;
extern qzx::ResTextMenu HelpTasksControl;
extern qzx::ResTextMenu ToolControl;
extern qzx::ResTextMenu HelpToolControl;
extern qzx::ResTextMenu MenuTasksOscilloscope;
extern qzx::ResTextMenu HelpTasksOscilloscope;
extern qzx::ResTextMenu ToolOscilloscope;
extern qzx::ResTextMenu HelpToolOscilloscope;

// Parameter grid, custom tools and control items; the custom texts are empty in English.
extern qzx::ResTextMenu MenuParaDatasets;
extern qzx::ResTextMenu HelpParaDatasets;
// The copy texts expect two arguments, the source data set first and the target second, in the
// item as well as in its help text.
extern qzx::ResTextMenu MenuParaCopyValue1To2;
extern qzx::ResTextMenu HelpParaCopyValue1To2;
extern qzx::ResTextMenu MenuParaCopyAllDisplValues1To2;
extern qzx::ResTextMenu HelpParaCopyAllDisplValues1To2;
extern qzx::ResTextMenu MenuParaCopyAllValues1To2;
extern qzx::ResTextMenu HelpParaCopyAllValues1To2;
extern qzx::ResTextMenu MenuParaShowDataSet2;
extern qzx::ResTextMenu HelpParaShowDataSet2;
// Has no help text of its own here, while the three choices that follow it have one each.
extern qzx::ResTextMenu MenuParaCompare;
extern qzx::ResTextMenu MenuParaWithFile;
extern qzx::ResTextMenu HelpParaWithFile;
extern qzx::ResTextMenu MenuParaWithFactSettings;
extern qzx::ResTextMenu HelpParaWithFactSettings;
extern qzx::ResTextMenu MenuParaOff;
extern qzx::ResTextMenu HelpParaOff;
// The slots are fixed at four. A fifth custom tool needs a declaration and a definition in each of
// the three families, ToolCustom, HelpToolCustom and HelpCustom.
extern qzx::ResTextMenu ToolCustom1;
extern qzx::ResTextMenu ToolCustom2;
extern qzx::ResTextMenu ToolCustom3;
extern qzx::ResTextMenu ToolCustom4;
extern qzx::ResTextMenu HelpToolCustom1;
extern qzx::ResTextMenu HelpToolCustom2;
extern qzx::ResTextMenu HelpToolCustom3;
extern qzx::ResTextMenu HelpToolCustom4;
extern qzx::ResTextMenu HelpCustom1;
extern qzx::ResTextMenu HelpCustom2;
extern qzx::ResTextMenu HelpCustom3;
extern qzx::ResTextMenu HelpCustom4;
extern qzx::ResTextMenu HelpToolManOverride;

// Error texts; each begins with its number.
extern qzx::ResTextError E100;
// E102 to E109 are bound to the texts of ConnectErrorTexts, which owns their keys and wording. The
// number in the name here is only an alias, so a renumbering has to be made in both places.
inline qzx::ResTextError& E102 = ConnectErrorTexts::CannotOpenPort;
inline qzx::ResTextError& E103 = ConnectErrorTexts::NoAnswer;
inline qzx::ResTextError& E104 = ConnectErrorTexts::NotAccessible;
inline qzx::ResTextError& E105 = ConnectErrorTexts::NotOnline;
inline qzx::ResTextError& E109 = ConnectErrorTexts::UnknownError;
extern qzx::ResTextError E121;
extern qzx::ResTextError E122;
extern qzx::ResTextError E130;
extern qzx::ResTextError E131;
extern qzx::ResTextError E132;
extern qzx::ResTextError E133;
extern qzx::ResTextError E134;
extern qzx::ResTextError E200;
extern qzx::ResTextError E201;
extern qzx::ResTextError E202;
extern qzx::ResTextError E211;
extern qzx::ResTextError E212;
extern qzx::ResTextError E213;
extern qzx::ResTextError E214;
extern qzx::ResTextError E215;
extern qzx::ResTextError E216;
extern qzx::ResTextError E217;
extern qzx::ResTextError E218;
extern qzx::ResTextError E219;
extern qzx::ResTextError E220;
extern qzx::ResTextError E221;
extern qzx::ResTextError E222;
extern qzx::ResTextError E223;
extern qzx::ResTextError E224;
extern qzx::ResTextError E225;
// Needs two arguments, as E299 does, while the neighbouring communication errors take just the
// leading one.
extern qzx::ResTextError E226;
extern qzx::ResTextError E229;
extern qzx::ResTextError E230;
extern qzx::ResTextError E231;
extern qzx::ResTextError E232;
extern qzx::ResTextError E233;
extern qzx::ResTextError E234;
extern qzx::ResTextError E235;
extern qzx::ResTextError E236;
extern qzx::ResTextError E237;
extern qzx::ResTextError E238;
extern qzx::ResTextError E239;
extern qzx::ResTextError E240;
extern qzx::ResTextError E241;
extern qzx::ResTextError E242;
extern qzx::ResTextError E243;
extern qzx::ResTextError E244;
extern qzx::ResTextError E245;
extern qzx::ResTextError E246;
extern qzx::ResTextError E247;
extern qzx::ResTextError E248;
extern qzx::ResTextError E249;
extern qzx::ResTextError E260;
extern qzx::ResTextError E290;
extern qzx::ResTextError E291;
extern qzx::ResTextError E292;
extern qzx::ResTextError E293;
extern qzx::ResTextError E299;
extern qzx::ResTextError E300;
extern qzx::ResTextError E301;
extern qzx::ResTextError E302;
extern qzx::ResTextError E501;
extern qzx::ResTextError E502;
extern qzx::ResTextError E503;
extern qzx::ResTextError E540;
// Belongs to ObjectReportTexts, as do ParameterPrefix and MMIDataPrefix above, so its wording is
// changed there.
inline qzx::ResTextError& E541 = ObjectReportTexts::MissingLanguageData;
extern qzx::ResTextError E601;
extern qzx::ResTextError E602;
extern qzx::ResTextError E603;
extern qzx::ResTextError E604;
// Takes the file as first argument, then line, column and detail, although the sentence shows the
// line first.
extern qzx::ResTextError E1001;
extern qzx::ResTextError E1002;
// Shares its owner, DefinitionErrorTexts, with E8001 to E8005, despite the distance between the
// numbers.
inline qzx::ResTextError& E1003 = DefinitionErrorTexts::CannotOpen;
extern qzx::ResTextError E1004;
extern qzx::ResTextError E1005;
extern qzx::ResTextError E1006;
extern qzx::ResTextError E1007;
extern qzx::ResTextError E1008;
extern qzx::ResTextError E1009;
extern qzx::ResTextError E1011;
extern qzx::ResTextError E1101;
extern qzx::ResTextError E1102;
extern qzx::ResTextError E1201;
extern qzx::ResTextError E1301;
extern qzx::ResTextError E1302;
extern qzx::ResTextError E1401;
extern qzx::ResTextError E1402;
extern qzx::ResTextError E1403;
extern qzx::ResTextError E1501;
// For these five the number appears only in the alias; the names at the owner describe the
// condition instead, for example ItemMissing for E8003.
inline qzx::ResTextError& E8001 = DefinitionErrorTexts::UnknownError;
inline qzx::ResTextError& E8002 = DefinitionErrorTexts::ErrorsInFile;
inline qzx::ResTextError& E8003 = DefinitionErrorTexts::ItemMissing;
inline qzx::ResTextError& E8004 = DefinitionErrorTexts::LabelMissing;
inline qzx::ResTextError& E8005 = DefinitionErrorTexts::DefinitionKey;

// Setup texts: carried by the language files for the setup program, never shown.
extern ResTextSetup SetupName;
// The type ResTextSetup stands in the global namespace, unlike the other text types, which need
// qzx:: in front.
extern ResTextSetup SetupKey;
extern ResTextSetup SetupTasksGroupIcons;
extern ResTextSetup SetupTasksStartMenu;
extern ResTextSetup SetupTasksDesktop;
extern ResTextSetup SetupTasksGroupAssoc;
extern ResTextSetup SetupTasksAssoc;
extern ResTextSetup SetupTasksGroupFiles;
extern ResTextSetup SetupTasksSampleFiles;
extern ResTextSetup SetupTasksGroupDriver;
extern ResTextSetup SetupTasksDriver;
// Four file kinds have a setup name; a further kind would need one here besides its brand texts.
extern ResTextSetup SetupFileName;
extern ResTextSetup SetupFileNameMotor;
extern ResTextSetup SetupFileNameDownload;
extern ResTextSetup SetupFileNameScope;
} // namespace CatalogueTexts
