/*
 * Constructs the shared texts, giving each object the wording built into the program and the names
 * under which the language machinery knows it. Except for buttons, a definition passes context,
 * key and default text, in that order, and its class supplies the entry type. $1, $2 and so on are
 * slots that callers fill through the Format methods, so the numbering is a contract with the
 * callers. The objects are built from top to bottom; their order relative to objects in other
 * source files is not fixed by the language, so use belongs after static initialization.
 */
#include "common.wx/base/texts/StandardTexts.h"

namespace qzx::StandardTexts
{
// The body has nothing to do; the call itself matters. A linker takes an object file out of a
// static library when something refers to a symbol in it, and without such a reference the
// constructors below might not run.
void Link() {}

// Standard buttons.
ResTextButton ButtonOk("&Ok", "Application");
// Label first, then context: the reverse of the other text classes, and with no key. The label is
// therefore what sets one button apart from the next in this context, so a new button needs a
// wording of its own.
ResTextButton ButtonCancel("&Cancel", "Application");
ResTextButton ButtonApply("&Apply", "Application");
ResTextButton ButtonYes("&Yes", "Application");
ResTextButton ButtonNo("&No", "Application");
ResTextButton ButtonYestoAll("&Yes to All", "Application");
ResTextButton ButtonNotoAll("&No to All", "Application");
ResTextButton ButtonAbort("&Abort", "Application");
ResTextButton ButtonRetry("&Retry", "Application");
ResTextButton ButtonIgnore("&Ignore", "Application");
ResTextButton ButtonClose("&Close", "Application");
ResTextButton ButtonNext("&Next", "Application");
ResTextButton ButtonBack("&Back", "Application");
ResTextButton ButtonFinish("&Finish", "Application");
ResTextButton ButtonContinue("&Continue", "Application");
ResTextButton ButtonUndo("&Undo", "Application");
ResTextButton ButtonSave("&Save", "Application");

// Dialog and file-dialog titles.
ResText DlgTitleWarning("Application", "dlgtitle.warning", "Warning");
ResText DlgTitleNotification("Application", "dlgtitle.notification", "Notification");
ResText DlgTitleError("Application", "dlgtitle.error", "Error");
ResText MessageOpen("Application", "message.open", "Open file");
ResText MessageSave("Application", "message.save", "Save file");
ResText MessageSaveAs("Application", "message.saveAs", "Save as");

// Standard menus; each item is followed by its help string.
ResTextMenu MenuFile("Application", "file", "&File");
ResTextMenu MenuFileFile("Application", "file.file", "Recent &Files");
// The ampersand marks the mnemonic letter and the tab splits the label from its shortcut.
// wxWidgets reads the part after the tab as the accelerator, so "&Open\tCTRL+O" shows Open and
// binds Ctrl+O; a translation has to keep the tab and the key name.
ResTextMenu MenuFileOpen("Application", "file.open", "&Open\tCTRL+O");
ResTextMenu HelpFileOpen("Application", "help file.open", "Open file");
// The trailing underscore gives this variant a key of its own beside "help file.open"; $1 takes
// the file name.
ResTextMenu HelpFileOpenNamed("Application", "help file.open_", "Open file '$1'");
// Tool-bar wording stands without ampersand and shortcut, which belong to menu labels.
ResTextMenu ToolOpen("Application", "tool.open", "Open");
ResTextMenu HelpToolOpen("Application", "help tool.open", "Open file");
ResTextMenu MenuFileClose("Application", "file.close", "&Close");
ResTextMenu HelpFileClose("Application", "help file.close", "Close file");
ResTextMenu MenuFileCloseAll("Application", "file.close all", "Close &All");
ResTextMenu HelpFileCloseAll("Application", "help file.close all", "Close all files");
ResTextMenu MenuFileNew("Application", "file.new", "&New\tCTRL+N");
ResTextMenu HelpFileNew("Application", "help file.new", "Create new file");
ResTextMenu MenuFileSave("Application", "file.save", "&Save\tCTRL+S");
ResTextMenu HelpFileSave("Application", "help file.save", "Save file");
ResTextMenu ToolSave("Application", "tool.save", "Save");
ResTextMenu HelpToolSave("Application", "help tool.save", "Save file");
ResTextMenu MenuFileSaveAs("Application", "file.save as", "Save &As");
ResTextMenu HelpFileSaveAs("Application", "help file.save as", "Save file as");
// The key says "oscilloscope" where the object name says Scope. Language files go by the key, so
// renaming the object does not touch them, while changing the key does.
ResTextMenu MenuFileSaveScopeData("Application", "file.save oscilloscope data", "Save &oscilloscope data");
ResTextMenu HelpFileSaveScopeData("Application", "help file.save oscilloscope data",
                                  "Save oscilloscope data.");
ResTextMenu MenuFileExit("Application", "file.exit", "E&xit");
ResTextMenu HelpFileExit("Application", "help file.exit", "Exit program");
// Shown as "E&xit" just like MenuFileExit, but under a key of its own; the help string differs too
// and also speaks of closing the window.
ResTextMenu MenuFileExitWindow("Application", "file.exit(window)", "E&xit");
ResTextMenu HelpFileExitWindow("Application", "help file.exit(window)", "Exit and close window");
ResTextMenu MenuFilePrint("Application", "file.print", "&Print\tCTRL+P");
ResTextMenu HelpFilePrint("Application", "help file.print", "Print file");
ResTextMenu MenuFilePageSetup("Application", "file.page setup", "Page Set&up");
ResTextMenu HelpFilePageSetup("Application", "help file.page setup", "Page setup.");
ResTextMenu MenuFilePreview("Application", "file.preview", "Print Pre&view");
ResTextMenu HelpFilePreview("Application", "help file.preview", "Show print preview");
ResTextMenu MenuEdit("Application", "edit", "&Edit");
ResTextMenu MenuEditUndo("Application", "edit.undo", "&Undo\tCTRL+Z");
ResTextMenu HelpEditUndo("Application", "help edit.undo", "Undo the previous edit operation");
ResTextMenu MenuEditRedo("Application", "edit.redo", "&Redo");
ResTextMenu HelpEditRedo("Application", "help edit.redo", "Reverse the last undo operation");
ResTextMenu MenuEditCut("Application", "edit.cut", "&Cut\tCTRL+X");
ResTextMenu HelpEditCut("Application", "help edit.cut", "Copy the selection to the clipboard and remove it");
// O is the mnemonic, as C belongs to Cut in the same menu; the shortcut is independent of it and
// stays Ctrl+C.
ResTextMenu MenuEditCopy("Application", "edit.copy", "C&opy\tCTRL+C");
ResTextMenu HelpEditCopy("Application", "help edit.copy", "Copy the selection to the clipboard");
ResTextMenu MenuEditPaste("Application", "edit.paste", "&Paste\tCTRL+V");
ResTextMenu HelpEditPaste("Application", "help edit.paste", "Paste from the clipboard");
ResTextMenu MenuEditFind("Application", "edit.find", "&Find\tCTRL+F");
ResTextMenu HelpEditFind("Application", "help edit.find", "Find text in the current document");
ResTextMenu MenuEditSelectAll("Application", "edit.selectall", "Select &All\tCTRL+A");
ResTextMenu HelpEditSelectAll("Application", "help edit.selectall", "Select all");
ResTextMenu MenuEditDelete("Application", "edit.delete", "&Delete");
ResTextMenu HelpEditDelete("Application", "help edit.delete", "Delete the selection in the current document");
ResTextMenu MenuEditReplace("Application", "edit.replace", "&Replace\tCTRL+H");
ResTextMenu HelpEditReplace("Application", "help edit.replace", "Replace text in the current document");
ResTextMenu MenuEditReplaceAll("Application", "edit.replace all", "&Replace All");
ResTextMenu HelpEditReplaceAll("Application", "help edit.replace all", "Replace all");
ResTextMenu MenuExtra("Application", "extra", "&Extra");
ResTextMenu MenuExtraLanguage("Application", "extra.language", "&Language");
ResTextMenu HelpExtraLanguage("Application", "help extra.language", "Select Language");
ResTextMenu MenuExtraSettings("Application", "extra.global settings", "&Settings");
ResTextMenu HelpExtraSettings("Application", "help extra.global settings", "Edit global settings");
ResTextMenu MenuHelp("Application", "help", "&Help");
// Two similar prefixes meet here: "help." with a dot is the Help menu, "help " with a blank marks
// a help string. So "help.help" is the menu item and "help help.help" the line that explains it.
ResTextMenu MenuHelpHelp("Application", "help.help", "&Help");
ResTextMenu HelpHelpHelp("Application", "help help.help", "Open application help");
ResTextMenu ToolHelp("Application", "tool.help", "Help");
ResTextMenu HelpToolHelp("Application", "help tool.help", "Open help");
// Among the menu labels here this one has a slot; it must be filled before the label goes into a
// menu, or the user sees a literal $1.
ResTextMenu MenuHelpAbout("Application", "help.about", "&About $1");
ResTextMenu HelpHelpAbout("Application", "help help.about", "About this application");
ResTextMenu MenuHelpContents("Application", "help.contents", "&Contents");
ResTextMenu HelpHelpContents("Application", "help help.contents", "Contents");
ResTextMenu MenuHelpIndex("Application", "help.index", "&Index");
ResTextMenu HelpHelpIndex("Application", "help help.index", "Index");
ResTextMenu MenuHelpSearch("Application", "help.search", "&Search");
ResTextMenu HelpHelpSearch("Application", "help help.search", "Search");
ResTextMenu MenuHelpCommands("Application", "help.commands", "&Commands");
ResTextMenu HelpHelpCommands("Application", "help help.commands", "Commands");
ResTextMenu MenuHelpProcedures("Application", "help.procedures", "&Procedures");
ResTextMenu HelpHelpProcedures("Application", "help help.procedures", "Procedures");
ResTextMenu MenuHelpContext("Application", "help.context", "&Context");
ResTextMenu HelpHelpContext("Application", "help help.context", "Context");
ResTextMenu MenuHelpManuals("Application", "help.manuals", "&Manuals");
ResTextMenu HelpHelpManuals("Application", "help help.manuals", "manuals");

// General error texts.
ResTextError ErrorNoComPort("Application", "error.nocomport", "No serial port available!");
// Filled by AddSystemErrorLine: code 5 puts "00000005H" into $1 and its description into $2. This
// text and its two neighbours carry no E number.
ResTextError ErrorSystem("Application", "error.system", "System error #$1 - '$2'.");
ResTextError ErrorUnknown("Application", "error.unknown", "Internal error.");
// The numbers run without a gap from E10200 here to E10219 at ErrorConfFileWrite. They are part of
// the text, not a separate value, so keeping a new one unique is a matter of care by hand.
ResTextError ErrorFileNotFound("Application", "error.file.notfound", "E10200 File '$1' not found!");
ResTextError ErrorFileExists("Application", "error.file.exists", "E10201 File '$1' already exists!");
ResTextError ErrorFileCreate("Application", "error.file.create", "E10202 Unable to create file '$1'!");
ResTextError ErrorFileOpen("Application", "error.file.open", "E10203 Unable to open file '$1'!");
ResTextError ErrorFileRead("Application", "error.file.read", "E10204 Unable to read from file '$1'!");
ResTextError ErrorFileWrite("Application", "error.file.write", "E10205 Unable to write to file '$1'!");
ResTextError ErrorFileFormat("Application", "error.file.format", "E10206 Invalid format. File = '$1'!");
ResTextError ErrorFileSize("Application", "error.file.size", "E10207 Invalid size. File = '$1'!");
ResTextError ErrorFileType("Application", "error.file.type", "E10208 Invalid type. File = '$1'!");
ResTextError ErrorFileHeader1("Application", "error.file.header1",
                              "E10209 Invalid file header. File = '$1'!");
// Worded like ErrorFileHeader1; the number, E10209 against E10210, is what tells the two cases
// apart in a report.
ResTextError ErrorFileHeader2("Application", "error.file.header2",
                              "E10210 Invalid file header. File = '$1'!");
ResTextError ErrorFileNotAFile("Application", "error.file.notafile",
                               "E10211 Incorrect file system object. '$1' is not a file!");
ResTextError ErrorFileNotADir("Application", "error.file.notadir",
                              "E10212 Incorrect file system object. '$1' is not a directory!");
ResTextError ErrorFileRemove("Application", "error.file.remove", "E10213 Unable to remove file '$1'!");
ResTextError ErrorConfWrite("Application", "error.conf.write",
                            "E10214 Unable to write configuration entry '$1'.");
ResTextError ErrorConfRead("Application", "error.conf.read",
                           "E10215 Unable to read configuration entry '$1'.");
ResTextError ErrorConfValue("Application", "error.conf.value",
                            "E10216 Incorrect value of configuration entry '$1'. Value = '$2'.");
ResTextError ErrorConfType("Application", "error.conf.type",
                           "E10217 Incorrect type of configuration entry '$1'. '$2' expected.");
// $1 the settings file, $2 why.
ResTextError
    ErrorConfFileRead("Application", "error.conf.file.read",
                      "E10218 The settings file '$1' could not be read whole ($2); it is kept, this run's "
                      "settings are not stored.");
ResTextError
    ErrorConfFileWrite("Application", "error.conf.file.write",
                       "E10219 The settings file '$1' cannot be written ($2); this run's settings are not "
                       "stored.");
ResText ConfFileLineNotText("Application", "conf.file.line", "line $1 is not UTF-8 text");

// Entry-control hints and the texts of the language machinery.
ResText EditMinimum("EditCtrl", "Minimum", "Min value = $1");
ResText EditMaximum("EditCtrl", "Maximum", "Max value = $1");
ResText EditMaxLen("EditCtrl", "MaxLen", "Max length = $1 characters");
ResText LanguageSelectMessage("LanguageSelectDlg", "Message", "Available languages:");
ResText LanguageSelectTitle("LanguageSelectDlg", "Title", "Select language");
ResText LanguageTest("Application", "Test", "test,.;");
ResTextError ReadLanguageErrorResource("ReadLanguageFile", "ErrorResource",
                                       "E10100 No language file '*.$1' for language '$2' found!");
ResTextError ReadLanguageErrorResourceFormat("ReadLanguageFile", "ErrorResourceFormat",
                                             "E10101 Resource description invalid: '$1'!");
ResTextError ReadLanguageErrorFileNotFound("ReadLanguageFile", "ErrorFileNotFound",
                                           "E10102 File '$1' not found!");
// A heading rather than an error of its own: no number, class ResText, and a newline at the end so
// that the messages about the file can follow below.
ResText ReadLanguageErrorFile("ReadLanguageFile", "ErrorFile", "Errors in file '$1':\n");
ResTextError ReadLanguageErrorFields("ReadLanguageFile", "ErrorFields",
                                     "E10103 Format error in line $1: too few fields!");
ResTextError
    ReadLanguageErrorTextEntry("ReadLanguageFile", "ErrorTextEntry",
                               "E10104 Line $1: unknown text entry type='$2', domain='$3', key='$4'!");
// Same slots as the unknown-entry text: line, type, domain, key. E10107 stands before E10105 and
// E10106, so the order of this block does not follow the numbers.
ResTextError
    ReadLanguageErrorDuplicateEntry("ReadLanguageFile", "ErrorDuplicateEntry",
                                    "E10107 Line $1: duplicate text entry type='$2', domain='$3', key='$4'!");
// An entry that is absent has no line to point to, so the slots move up by one: $1 is the type
// here, where it is the line in the two texts above.
ResTextError ReadLanguageErrorMissingEntry("ReadLanguageFile", "ErrorMissingEntry",
                                           "E10105 Missing entry type='$1', domain='$2', key='$3'!");
ResTextError ReadLanguageErrorFileFormat("ReadLanguageFile", "ErrorFileFormat",
                                         "E10106 Format error in line $1: invalid format!");
ResTextError ReadLanguageErrorFileIndex("ReadLanguageFile", "ErrorFileIndex",
                                        "E10108 Format error in line $1: wrong index '$2'!");
ResTextError ReadLanguageErrorFileUnknownKey("ReadLanguageFile", "ErrorFileUnknownKey",
                                             "E10109 Format error in line $1: unknown key '$2'!");
ResTextError ReadLanguageErrorFileDupIndex("ReadLanguageFile", "ErrorFileDupIndex",
                                           "E10110 Format error in line $1: duplicate index!");
ResTextError ReadLanguageErrorTextTooLong("ReadLanguageFile", "ErrorTextTooLong",
                                          "E10113 Line $1: text too long: key='$2', index '$3'!");
ResTextError ReadLanguageErrorFileTest("ReadLanguageFile", "ErrorFileTest", "E10114 Format error!");
// Announces a fallback, not a stop: the default language takes over, and $1 names the stored one
// that was not found.
ResTextError ReadLanguageErrorStoredLanguage(
    "ReadLanguageFile", "ErrorStoredLanguage",
    "E10115 No language file offers the stored language '$1': the default language is taken!");
// Here and in the next text E10111 and E10112 fill the gap between E10110 and E10113 above; the
// language file messages thus use E10100 to E10115 once each.
ResTextError WriteLanguageErrorFileExists("WriteLanguageFile", "ErrorFileExists",
                                          "E10111 File '$1' already exists!");
ResTextError WriteLanguageErrorFileOpen("WriteLanguageFile", "ErrorFileOpen",
                                        "E10112 Can not open file '$1'!");
// Reports success, hence ResText without a number in place of ResTextError.
ResText WriteLanguageFileWritten("WriteLanguageFile", "FileWritten", "Text resources written to file '$1'.");
} // namespace qzx::StandardTexts
