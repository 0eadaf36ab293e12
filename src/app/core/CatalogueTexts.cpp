/*
 * Defines the text objects that the header declares, each built from a context, a key and its
 * English wording. Their constructors do the work during static initialization; afterwards a text
 * is reached either by its C++ name or through the registry, where FindBrandText compares context
 * and key. Construction follows the order of definition inside this file, but its order relative
 * to globals of other source files is not fixed, so a constructor elsewhere should not read these
 * texts. Wording, placeholders and keys are plain strings that the compiler does not check against
 * their users.
 */
#include "app/core/CatalogueTexts.h"

// Constructed in this order before the main loop; each registers itself.
namespace CatalogueTexts
{
// The body is empty because the reference to the function is what counts: it makes a linker take
// this object file out of a static library, and the constructors of all texts below come with it.
// Calling it constructs nothing by itself.
void Link() {}

// Brand texts: the product and its file kinds; a brand file replaces them.
qzx::ResText BrandVendor("Brand", "Vendor", "drevan.example");
// Has a key of its own beside "Vendor", so a brand file can give the long form a different wording
// although both start out the same.
qzx::ResText BrandVendorLong("Brand", "VendorLong", "drevan.example");
// Name and Product also start out equal but are separate entries; changing one leaves the other as
// it was.
qzx::ResText BrandName("Brand", "Name", "Inverter");
qzx::ResText BrandProduct("Brand", "Product", "Inverter");
// Stored without the dot, "inv" and not ".inv", so code that needs the dot has to add it.
qzx::ResText BrandFileExtension("Brand", "FileExtension", "inv");
// This key is lower-case while most of its neighbours are capitalised. FindBrandText compares with
// ==, which respects case, so "Files" would not match this entry.
qzx::ResText BrandFiles("Brand", "files", "inv files");
qzx::ResText BrandMotorFileExtension("Brand", "MotorFileExtension", "invmot");
// The wording repeats the extension "invmot", so a change of the motor file extension has to be
// made here as well.
qzx::ResText BrandMotorFiles("Brand", "motorfiles", "invmot files");
qzx::ResText BrandDownloadFiles("Brand", "DownloadFiles", "parameter download files");
// The extensions "invmot", "invdownload" and "invscope" all begin with "inv". A test for the plain
// file kind must therefore compare the whole extension and not just its start.
qzx::ResText BrandDownloadFileExtension("Brand", "DownloadFileExtension", "invdownload");
qzx::ResText BrandScopeFiles("Brand", "ScopeFiles", "oscilloscope files");
qzx::ResText BrandScopeFileExtension("Brand", "ScopeFileExtension", "invscope");
// The keys of the three URL entries are lower-case and contain a space, as in "vendor url"; a
// lookup needs exactly that spelling.
qzx::ResText BrandVendorUrl("Brand", "vendor url", "");
qzx::ResText BrandProductUrl("Brand", "product url", "");
qzx::ResText BrandUpdateUrl("Brand", "update url", "");

// Plain texts: documents, access levels, write questions, data sets, tools.
qzx::ResText NewFile("Application", "new file", "new file");
// $1 stands for the kind of file: with "inv" filled in, the text reads "all inv files".
qzx::ResText AllFiles("Application", "all files", "all $1 files");
// Context and key together identify a text, so "Manual" under "RemoteControlState" stays apart
// from a "Manual" in some other context.
qzx::ResText RemoteControlManual("RemoteControlState", "Manual", "Manual");
// This is a caption, not a level, yet it shares the context "AccessLevel" with the level names.
// Code that collects that whole context gets the caption too.
qzx::ResText AccessLevelCurrent("AccessLevel", "current", "Current access level");
qzx::ResText AccessLevelMMI("AccessLevel", "MMI", "MMI");
qzx::ResText AccessLevelUser("AccessLevel", "User", "User");
// The key is "Oem" and the shown text "OEM"; lookups use the first, windows the second.
qzx::ResText AccessLevelOem("AccessLevel", "Oem", "OEM");
qzx::ResText AccessLevelApplication("AccessLevel", "Application", "Application");
qzx::ResText AccessLevelDeveloper("AccessLevel", "Developer", "Developer");
// The title of a question has the key of the question with "title." in front, here
// "title.writeParameterQuestion" for "writeParameterQuestion".
qzx::ResText TitleWriteParameterQuestion("Application", "title.writeParameterQuestion", "Write parameter");
// The line break puts the finding on the first line and the question itself on the second.
qzx::ResText WriteParameterQuestion("Application", "writeParameterQuestion",
                                    "No modified parameters found.\nWrite all parameters to device?");
qzx::ResText TitleWriteValuesQuestion("Application", "title.writeValuesQuestion", "Write parameter values");
qzx::ResText
    WriteValuesQuestion("Application", "writeValuesQuestion",
                        "No modified parameter values found.\nWrite all parameter values to device?");
qzx::ResText TitleWriteMMIQuestion("Application", "title.writeMMIQuestion", "Write parameter");
qzx::ResText WriteMMIQuestion("Application", "writeMMIQuestion",
                              "No modified MMI data found.\nWrite all MMI data to device?");
// A name for display only; code that needs the number of the data set must keep it separately,
// since the wording can be translated.
qzx::ResText DataSet1Name("Application", "DataSet1", "Dataset 1");
qzx::ResText DataSet2Name("Application", "DataSet2", "Dataset 2");
// A plain text without a number, unlike the error texts further down, so it does not follow their
// rule of beginning with the number.
qzx::ResText NoError("Application", "noErr", "No error");
qzx::ResText ToolUnknown("ToolData", "unknown", "Unknown");

// Context menu of control items, frames and panels.
qzx::ResTextMenu MenuAdd2Sidebar("ContextMenu", "Add2Sidebar", "&Add to sidebar");
// In this context the help text has the suffix ".help" on the key of its item, while the
// "Application" texts put "help " in front.
qzx::ResTextMenu HelpAdd2Sidebar("ContextMenu", "Add2Sidebar.help", "Copy this item to the sidebar");

// Device commands: menu items, tool labels, tooltips and help texts.
qzx::ResTextMenu MenuDevice("Application", "device", "&Device");
// The & marks the next letter as the mnemonic of the menu item, here A. A translation places it
// before a letter of its own wording.
qzx::ResTextMenu MenuDeviceAutowrite("Application", "device.autowrite", "&Auto write values");
// The same sentence is stored again under "help tool.autowrite". The two are independent entries,
// so a new wording has to be entered in both.
qzx::ResTextMenu HelpDeviceAutowrite("Application", "help device.autowrite",
                                     "Automatically write changed parameter values to device");
// Tool labels are shorter than the menu texts and carry no & because they have no mnemonic.
qzx::ResTextMenu ToolAutowrite("Application", "tool.autowrite", "AutoWrite");
qzx::ResTextMenu HelpToolAutowrite("Application", "help tool.autowrite",
                                   "Automatically write changed parameter values to device");
qzx::ResTextMenu MenuDeviceRead("Application", "device.read", "&Read everything");
qzx::ResTextMenu MenuDeviceReadParameter("Application", "device.readParaeter", "&Read");
// Shows the same "&Read" as the parameter item above, so only the help text says what is read.
// Placed in one menu, the two would also share the mnemonic R.
qzx::ResTextMenu MenuDeviceReadMMI("Application", "device.readMMI", "&Read");
qzx::ResTextMenu HelpDeviceRead("Application", "help device.read", "Read everything from device");
qzx::ResTextMenu HelpDeviceReadParameter("Application", "help device.readParameter",
                                         "Read parameters from device");
qzx::ResTextMenu HelpDeviceReadMMI("Application", "help device.readMMI", "Read MMI data from device");
// One label stands against three help texts, for everything, for parameters and for MMI data, so
// the extent of the reading is visible only in the help.
qzx::ResTextMenu ToolRead("Application", "tool.read", "Read");
qzx::ResTextMenu HelpToolRead("Application", "help tool.read", "Read everything from device");
qzx::ResTextMenu HelpToolReadParameter("Application", "help tool.readParameter",
                                       "Read parameters from device");
qzx::ResTextMenu HelpToolReadMMI("Application", "help tool.readMMI", "Read MMI data from device");
qzx::ResTextMenu MenuDeviceWrite("Application", "device.write", "&Write");
qzx::ResTextMenu MenuDeviceWriteValues("Application", "device.writeValues", "&Write values");
// This is the help text that speaks of parameter values; the catalogue has no separate "help
// device.writeValues" for the item that writes values.
qzx::ResTextMenu HelpDeviceWrite("Application", "help device.write", "Write parameter values to device");
qzx::ResTextMenu HelpDeviceWriteParameter("Application", "help device.writeParameter",
                                          "Write parameter to device");
qzx::ResTextMenu HelpDeviceWriteMMI("Application", "help device.writeMMI", "Write MMI data to device");
qzx::ResTextMenu ToolWrite("Application", "tool.write", "Write");
qzx::ResTextMenu HelpToolWrite("Application", "help tool.write", "Write parametervalues to device");
qzx::ResTextMenu HelpToolWriteParameter("Application", "help tool.writeParameter",
                                        "Write parameter to device");
qzx::ResTextMenu HelpToolWriteMMI("Application", "help tool.writeMMI", "Write MMI data to device");
// Download means the direction towards the device, as the help text says; reading from the device
// goes under the read texts.
qzx::ResTextMenu MenuDeviceDownload("Application", "device.download", "&Download data");
qzx::ResTextMenu HelpDeviceDownload("Application", "help device.download", "Write all data to device");
qzx::ResTextMenu ToolDownload("Application", "tool.download", "Download");
qzx::ResTextMenu HelpToolDownload("Application", "help tool.download", "Write all data to device");
// The space in "device.download file" belongs to the key. The help key repeats it after its own
// prefix: "help device.download file".
qzx::ResTextMenu MenuDeviceDownloadFile("Application", "device.download file", "&File Download");
qzx::ResTextMenu HelpDeviceDownloadFile("Application", "help device.download file",
                                        "Write all data from file to device");
// The label equals that of the plain download tool. Only the help text tells the user that the
// data comes from a file.
qzx::ResTextMenu ToolDownloadFile("Application", "tool.download file", "Download");
qzx::ResTextMenu HelpToolDownloadFile("Application", "help tool.download file",
                                      "Write all data from file to device");
// The mnemonic sits inside the word: M, not C.
qzx::ResTextMenu MenuDeviceComm("Application", "device.comm", "Co&mmissioning");
qzx::ResTextMenu HelpDeviceComm("Application", "help device.comm", "Self commissioning");

// File, connection and view commands.
qzx::ResTextMenu MenuFileImport("Application", "file.import", "&Import");
qzx::ResTextMenu HelpFileImport("Application", "help file.import", "Import parameters from file");
qzx::ResTextMenu ToolImport("Application", "tool.import", "Import");
qzx::ResTextMenu HelpToolImport("Application", "help tool.import", "Import parameters from file");
qzx::ResTextMenu MenuFileExport("Application", "file.export", "&Export");
// The export covers the current table only, whereas the import text speaks of parameters, so the
// two are not worded as exact opposites.
qzx::ResTextMenu HelpFileExport("Application", "help file.export", "Export current table to file");
qzx::ResTextMenu ToolExport("Application", "tool.export", "Export");
qzx::ResTextMenu HelpToolExport("Application", "help tool.export", "Export current table to file");
// Its mnemonic is O and that of "&Disconnect" is D. The D is also taken by "&Download data", which
// matters if both stand in one menu.
qzx::ResTextMenu MenuDeviceConnect("Application", "device.connect", "C&onnect");
qzx::ResTextMenu HelpDeviceConnect("Application", "help device.connect", "Connect to device");
qzx::ResTextMenu ToolConnect("Application", "tool.connect", "Connect");
qzx::ResTextMenu HelpToolConnect("Application", "help tool.connect", "Connect to device");
qzx::ResTextMenu MenuDeviceDisconnect("Application", "device.disconnect", "&Disconnect");
qzx::ResTextMenu HelpDeviceDisconnect("Application", "help device.disconnect", "Disconnect from device");
qzx::ResTextMenu ToolDisconnect("Application", "tool.disconnect", "Disconnect");
qzx::ResTextMenu HelpToolDisconnect("Application", "help tool.disconnect", "Disconnect from device");
// The keys of reconnecting start with "file.", those of connecting and disconnecting with
// "device.", so the prefix cannot be guessed from the related command.
qzx::ResTextMenu MenuFileReconnect("Application", "file.reconnect", "&Reconnect");
qzx::ResTextMenu HelpFileReconnect("Application", "help file.reconnect", "Reconnect to device");
qzx::ResTextMenu ToolReconnect("Application", "tool.reconnect", "Reconnect");
qzx::ResTextMenu HelpToolReconnect("Application", "help tool.reconnect", "Reconnect to device");
// The items with a "tasks." key use the mnemonics V, P, E, C and O, all different. An added task
// item needs another letter to stay reachable by a single key.
qzx::ResTextMenu MenuTasksActualValues("Application", "tasks.actual values", "Actual &Values");
qzx::ResTextMenu HelpTasksActualValues("Application", "help tasks.actual values", "Show actual values");
qzx::ResTextMenu ToolActualValues("Application", "tool.actual values", "Actual Values");
qzx::ResTextMenu HelpToolActualValues("Application", "help tool.actual values", "Show actual values");
qzx::ResTextMenu MenuTasksParameter("Application", "tasks.parameter", "&Parameter");
qzx::ResTextMenu HelpTasksParameter("Application", "help tasks.parameter", "Edit parameters");
qzx::ResTextMenu ToolParameter("Application", "tool.parameter", "Parameter");
qzx::ResTextMenu HelpToolParameter("Application", "help tool.parameter", "Edit parameters");
// The key says "error state" while the user sees just "Error"; search the code for the key, not
// for the shown word.
qzx::ResTextMenu MenuTasksErrorState("Application", "tasks.error state", "&Error");
qzx::ResTextMenu HelpTasksErrorState("Application", "help tasks.error state", "Show error");
qzx::ResTextMenu ToolErrorState("Application", "tool.error state", "Error");
qzx::ResTextMenu HelpToolErrorState("Application", "help tool.error state", "Show error");
qzx::ResTextMenu MenuTasksControl("Application", "tasks.control", "&Control");
qzx::ResTextMenu HelpTasksControl("Application", "help tasks.control", "Control device");
qzx::ResTextMenu ToolControl("Application", "tool.control", "Control");
qzx::ResTextMenu HelpToolControl("Application", "help tool.control", "Control device");
qzx::ResTextMenu MenuTasksOscilloscope("Application", "tasks.oscilloscope", "&Oscilloscope");
qzx::ResTextMenu HelpTasksOscilloscope("Application", "help tasks.oscilloscope", "Oscilloscope function");
qzx::ResTextMenu ToolOscilloscope("Application", "tool.oscilloscope", "Oscilloscope");
qzx::ResTextMenu HelpToolOscilloscope("Application", "help tool.oscilloscope", "Oscilloscope function");

// Parameter grid, custom tools and control items; the custom texts are empty in English.
qzx::ResTextMenu MenuParaDatasets("Application", "para.datasets", "&Data sets");
qzx::ResTextMenu HelpParaDatasets("Application", "help para.datasets", "Data sets");
// $1 is the source and $2 the target: with "Dataset 1" and "Dataset 2" it reads "Copy 'Dataset 1'
// to 'Dataset 2'". Swapped arguments give the wording for the opposite direction.
qzx::ResTextMenu MenuParaCopyValue1To2("Application", "para.CopyValue1To2", "Copy '$1' to '$2'");
qzx::ResTextMenu HelpParaCopyValue1To2("Application", "help para.CopyValue1To2",
                                       "Copy '$1' to '$2' for the selected parameter");
// The copy texts come in three extents: the selected parameter, the displayed parameters and all
// parameters. The displayed ones can be fewer than all, so this text must not be used for the full
// copy.
qzx::ResTextMenu MenuParaCopyAllDisplValues1To2("Application", "para.CopyAllDisplValues1To2",
                                                "Copy all &displayed '$1' to '$2'");
qzx::ResTextMenu HelpParaCopyAllDisplValues1To2("Application", "help para.CopyAllDisplValues1To2",
                                                "Copy '$1' to '$2' for all displayed parameters");
qzx::ResTextMenu MenuParaCopyAllValues1To2("Application", "para.CopyAllValues1To2",
                                           "Copy &all parameter '$1' to '$2'");
qzx::ResTextMenu HelpParaCopyAllValues1To2("Application", "help para.CopyAllValues1To2",
                                           "Copy '$1' to '$2' for all parameters");
// The help text names data set 2 alone, which is what the item shows or hides beside the first
// one.
qzx::ResTextMenu MenuParaShowDataSet2("Application", "para.ShowDataSet2", "Display data &sets");
qzx::ResTextMenu HelpParaShowDataSet2("Application", "help para.ShowDataSet2", "Show data set 2");
// The next items read on from this word, "Compare" and then "With File" or "With Factory
// Settings", so a translation has to word them together.
qzx::ResTextMenu MenuParaCompare("Application", "para.Compare", "&Compare");
qzx::ResTextMenu MenuParaWithFile("Application", "para.WithFile", "With &File");
qzx::ResTextMenu HelpParaWithFile("Application", "help para.WithFile", "Compare with File");
qzx::ResTextMenu MenuParaWithFactSettings("Application", "para.WithFactSettings", "With Factory &Settings");
qzx::ResTextMenu HelpParaWithFactSettings("Application", "help para.WithFactSettings",
                                          "Compare with Factory Settings");
// "Off" says little when seen alone; its help text supplies what is switched off.
qzx::ResTextMenu MenuParaOff("Application", "para.Off", "&Off");
qzx::ResTextMenu HelpParaOff("Application", "help para.Off", "Switch Compare off");
// The custom texts form three families with the numbers 1 to 4: "tool.custom1", "help
// tool.custom1" and "help custom1". The last two differ only by the word "tool", and both are
// needed.
qzx::ResTextMenu ToolCustom1("Application", "tool.custom1", "");
qzx::ResTextMenu ToolCustom2("Application", "tool.custom2", "");
qzx::ResTextMenu ToolCustom3("Application", "tool.custom3", "");
qzx::ResTextMenu ToolCustom4("Application", "tool.custom4", "");
qzx::ResTextMenu HelpToolCustom1("Application", "help tool.custom1", "");
qzx::ResTextMenu HelpToolCustom2("Application", "help tool.custom2", "");
qzx::ResTextMenu HelpToolCustom3("Application", "help tool.custom3", "");
qzx::ResTextMenu HelpToolCustom4("Application", "help tool.custom4", "");
qzx::ResTextMenu HelpCustom1("Application", "help custom1", "");
qzx::ResTextMenu HelpCustom2("Application", "help custom2", "");
qzx::ResTextMenu HelpCustom3("Application", "help custom3", "");
qzx::ResTextMenu HelpCustom4("Application", "help custom4", "");
// A help text without a label of its own in this catalogue; its key contains a space.
qzx::ResTextMenu HelpToolManOverride("Application", "help tool.man override", "Enable");

// Error texts; each begins with its number.
qzx::ResTextError E100("Application", "E100", "E100 Communication DLL hanging!");
// The number stands in three places, the C++ name, the key and the wording, and nothing derives
// one from another. A new error needs it alike in all three, and a translation has to repeat it in
// the text.
qzx::ResTextError E121("Application", "E121", "E121 File $1 is not a valid SREC file!");
qzx::ResTextError E122("Application", "E122", "E122 Cannot load data from Device!");
// The question mark in "/i=?" is shown as it stands; only $ with a digit is a placeholder.
qzx::ResTextError E130("Application", "E130", "E130 Interface argument /i=? is missing!");
// Describes the state for which BatchJob::IsEmpty returns true: no reset requested and every other
// field of the job empty.
qzx::ResTextError E131("Application", "E131", "E131 Batch mode without anything to do!");
// The wording also tells the outcome, so it suits only a place where the file has really been left
// out of the download.
qzx::ResTextError E132("Application", "E132", "E132 Invalid file type. File '$1' not downloaded!");
// The quotes around $1 make it visible when the argument is empty or contains blanks.
qzx::ResTextError E133("Application", "E133", "E133 Invalid version: '$1'!");
qzx::ResTextError E134("Application", "E134", "E134 The device at '$1' did not report its firmware version!");
// From here on many texts take a leading $1 directly after the number, without quotes. If it is
// replaced by nothing, both blanks around it remain, as in "E200  Parameter is not writeable!".
qzx::ResTextError E200("Application", "E200", "E200 $1 Parameter is not writeable!");
qzx::ResTextError E201("Application", "E201", "E201 $1 Invalid value!");
qzx::ResTextError E202("Application", "E202", "E202 $1 Unknown parameter!");
// The numbers have gaps, for example from E202 to E211 and from E249 to E260. A text therefore
// cannot be found by counting from a first number; each code needs its own assignment.
qzx::ResTextError E211("Application", "E211", "E211 $1 Communication thread error!");
qzx::ResTextError E212("Application", "E212", "E212 $1 Communication offline!");
qzx::ResTextError E213("Application", "E213", "E213 $1 Send failed!");
qzx::ResTextError E214("Application", "E214", "E214 $1 No answer from device!");
// One of three general errors, with E229 and E299. Only E299 has a second placeholder for a
// detail, so it is the one that can show an unlisted code.
qzx::ResTextError E215("Application", "E215", "E215 $1 Undefined error!");
qzx::ResTextError E216("Application", "E216", "E216 $1 Communication port not available!");
qzx::ResTextError E217("Application", "E217", "E217 $1 Invalid command!");
// E218, E223, E224, E248 and E290 all report a wrong size but differ in what was measured: data,
// message, string, data to write or data received.
qzx::ResTextError E218("Application", "E218", "E218 $1 Invalid data length!");
qzx::ResTextError E219("Application", "E219", "E219 $1 Invalid parameter!");
qzx::ResTextError E220("Application", "E220", "E220 $1 Invalid frame!");
// Kept apart from E241, which also reports a checksum; the number tells the two reports from each
// other.
qzx::ResTextError E221("Application", "E221", "E221 $1 CKS error!");
qzx::ResTextError E222("Application", "E222", "E222 $1 Invalid format/data!");
qzx::ResTextError E223("Application", "E223", "E223 $1 Invalid message length!");
qzx::ResTextError E224("Application", "E224", "E224 $1 Invalid string length!");
// An unknown port differs from E216, where the port is known but not available.
qzx::ResTextError E225("Application", "E225", "E225 $1 Port unknown!");
// Takes two arguments: $1 is the usual leading part and $2 the port on which the other drive
// answered.
qzx::ResTextError E226("Application", "E226", "E226 $1 Another drive answers on port '$2'!");
qzx::ResTextError E229("Application", "E229", "E229 $1 Unknown communication error!");
qzx::ResTextError E230("Application", "E230", "E230 $1 Address not accessible!");
qzx::ResTextError E231("Application", "E231", "E231 $1 Command not supported!");
qzx::ResTextError E232("Application", "E232", "E232 $1 Invalid request!");
// Flash memory is erased before it is programmed, so E233 and E234 tell at which of the two stages
// the operation failed.
qzx::ResTextError E233("Application", "E233", "E233 $1 Flash erasing error!");
qzx::ResTextError E234("Application", "E234", "E234 $1 Flash programming error!");
// E235 means that a login was refused, E240 that one is still required.
qzx::ResTextError E235("Application", "E235", "E235 $1 Invalid login!");
// E236 rejects the requested mode itself; E237 accepts the mode but reports that the change to it
// is not possible.
qzx::ResTextError E236("Application", "E236", "E236 $1 Invalid mode requested!");
qzx::ResTextError E237("Application", "E237", "E237 $1 Can't change to requested mode!");
qzx::ResTextError E238("Application", "E238", "E238 $1 Memory page not supported!");
qzx::ResTextError E239("Application", "E239", "E239 $1 Message can't be processed!");
qzx::ResTextError E240("Application", "E240", "E240 $1 login required!");
qzx::ResTextError E241("Application", "E241", "E241 $1 Checksum error!");
qzx::ResTextError E242("Application", "E242", "E242 $1 Wrong direction!");
qzx::ResTextError E243("Application", "E243", "E243 $1 Bus addressing error!");
qzx::ResTextError E244("Application", "E244", "E244 $1 Command size error!");
qzx::ResTextError E245("Application", "E245", "E245 $1 Response buffer overflow!");
qzx::ResTextError E246("Application", "E246", "E246 $1 Service is busy!");
qzx::ResTextError E247("Application", "E247", "E247 $1 Service is not initialized!");
qzx::ResTextError E248("Application", "E248", "E248 $1 Invalid write data size!");
qzx::ResTextError E249("Application", "E249", "E249 $1 Address is write protected!");
// Has no $1, unlike its neighbours, so a leading part passed to it would have no place in the
// text.
qzx::ResTextError E260("Application", "E260", "E260 Sending error acknowledge failed!");
qzx::ResTextError E290("Application", "E290", "E290 $1 Received data size error!");
qzx::ResTextError E291("Application", "E291", "E291 $1 No data buffer!");
// The text reports that the oscilloscope has stopped but does not stop it; the code that raises
// E292 or E293 has to do so. The first counts values, the second bytes.
qzx::ResTextError E292("Application", "E292",
                       "E292 $1 Wrong number of values received! Oscilloscope stopped.");
qzx::ResTextError E293("Application", "E293",
                       "E293 $1 Wrong number of bytes received! Oscilloscope stopped.");
qzx::ResTextError E299("Application", "E299", "E299 $1 unknown error $2!");
// E300 refuses adding a control and E301 changing one, both for the same reason, a running log.
qzx::ResTextError E300("Application", "E300", "E300 Control can't be added because log is running!");
qzx::ResTextError E301("Application", "E301", "E301 Control can't be changed because log is running!");
qzx::ResTextError E302("Application", "E302", "E302 Can't insert this item into this sidebar!");
qzx::ResTextError E501("Application", "E501", "E501 Invalid input!");
qzx::ResTextError E502("Application", "E502", "E502 Index already exists!");
qzx::ResTextError E503("Application", "E503", "E503 Invalid index!");
// E541 comes next in number but is not constructed here; the header binds that name to a text of
// ObjectReportTexts.
qzx::ResTextError E540("Application", "E540", "E540 Error in device text!");
// The line break gives the file name a line of its own, which keeps a long path readable.
qzx::ResTextError E601("Application", "E601", "E601 Invalid file format.\nFile '$1'!");
qzx::ResTextError E602("Application", "E602", "E602 Invalid index '$1' in row '$2'");
qzx::ResTextError E603("Application", "E603", "E603 Unable to detect start of data.\nFile '$1'!");
// The last placeholder has no caption. With 12, 3, 40 and abc the text reads "E604 Error in line
// '12', column '3', index '40', 'abc'".
qzx::ResTextError E604("Application", "E604", "E604 Error in line '$1', column '$2', index '$3', '$4'");
qzx::ResTextError E1001("Application", "E1001", "E1001 Error in line $2, column $3 in XML-File '$1':\n'$4'!");
// Here too the file is $1, although the control, $2, is shown first. The detail $3 goes on a third
// line, indented by two blanks.
qzx::ResTextError E1002("Application", "E1002", "E1002 Invalid control '$2'\nin XML-File '$1':\n  $3");
qzx::ResTextError E1004("Application", "E1004", "E1004 Invalid bitmap file '$1'!");
qzx::ResTextError E1005("Application", "E1005", "E1005 Invalid tool '$1'!");
qzx::ResTextError E1006("Application", "E1006",
                        "E1006 Control '$1' has invalid value for attribute '$2': '$3'!");
qzx::ResTextError E1007("Application", "E1007", "E1007 No document for control item!");
// Names the parameter in quotes at the end, whereas E202 reports the same condition with a leading
// $1.
qzx::ResTextError E1008("Application", "E1008", "E1008 Unknown parameter '$1'!");
qzx::ResTextError E1009("Application", "E1009", "E1009 Missing mandatory attribute '$1'!");
// Shows the line number and then the name, type and command found there, one per line. The file
// path is fixed in the wording, so it has to change together with the place of the file.
qzx::ResTextError
    E1011("Application", "E1011",
          "E1011 Error in line $1 in developer/tools.csv:\nname = '$2'\ntype = '$3'\ncommand = '$4'");
// E1101 is for a bitmap file that cannot be opened, E1102 for one whose content is invalid. Both
// take the same three arguments in the same order.
qzx::ResTextError E1101("Application", "E1101", "E1101 Tool '$1' ('$2') can not open bitmap file '$3'!");
qzx::ResTextError E1102("Application", "E1102", "E1102 Tool '$1' ('$2') invalid bitmap file '$3'!");
qzx::ResTextError E1201("Application", "E1201", "E1201 Parameter group $1 too high!");
// E1301 and E1302 separate parameter data from scope data, so the reader of the file has to know
// which part it was looking for.
qzx::ResTextError E1301("Application", "E1301", "E1301 Unable to get parameter data from file!");
qzx::ResTextError E1302("Application", "E1302", "E1302 Unable to get scope data from file!");
qzx::ResTextError E1401("Application", "E1401", "E1401 Unable to add parameters to XML data!");
qzx::ResTextError E1402("Application", "E1402", "E1402 EtherCAT template file '$1' is missing!");
// The file in $3 is the one the user should check, so it must be the file that contains the
// unknown type.
qzx::ResTextError E1403("Application", "E1403",
                        "E1403 Unknown EtherCAT data type, ID='$1', value='$2'.\nCheck file '$3'. !");
qzx::ResTextError E1501("Application", "E1501", "E1501 $1 Language text is missing!");

// Setup texts: carried by the language files for the setup program, never shown.
ResTextSetup SetupName("CustomMessages", "name", "english");
// Name and key describe the language itself, "english" and "en"; a language file for another
// language enters its own pair.
ResTextSetup SetupKey("CustomMessages", "key", "en");
// Keys with "tasks_group_" are headings; the "tasks_" texts after each heading are the choices
// that belong to it.
ResTextSetup SetupTasksGroupIcons("CustomMessages", "tasks_group_icons", "Icons");
ResTextSetup SetupTasksStartMenu("CustomMessages", "tasks_startMenu", "Create start menu");
ResTextSetup SetupTasksDesktop("CustomMessages", "tasks_desktop", "Create a desktop icon");
ResTextSetup SetupTasksGroupAssoc("CustomMessages", "tasks_group_assoc", "Associations");
// {#extension} is a placeholder of the setup script, not one of the $ kind, and has to survive
// translation unchanged. With "inv" the pattern becomes ".inv*", which also covers ".invmot",
// ".invdownload" and ".invscope".
ResTextSetup SetupTasksAssoc("CustomMessages", "tasks_assoc", "Associate .{#extension}* files");
ResTextSetup SetupTasksGroupFiles("CustomMessages", "tasks_group_files", "Files");
ResTextSetup SetupTasksSampleFiles("CustomMessages", "tasks_sampleFiles", "Copy sample files");
ResTextSetup SetupTasksGroupDriver("CustomMessages", "tasks_group_driver", "Driver");
ResTextSetup SetupTasksDriver("CustomMessages", "tasks_driver",
                              "Install the VCP driver for the USB-RS485 converter");
// The four file names are singular and match the file kinds of the brand texts: plain, motor,
// download and scope.
ResTextSetup SetupFileName("CustomMessages", "fileName", "file");
ResTextSetup SetupFileNameMotor("CustomMessages", "fileName_motor", "motor file");
ResTextSetup SetupFileNameDownload("CustomMessages", "fileName_download", "parameter download file");
ResTextSetup SetupFileNameScope("CustomMessages", "fileName_scope", "oscilloscope file");
} // namespace CatalogueTexts
