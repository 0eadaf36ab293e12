/*
 * Gives other source files access to text objects defined once in StandardTexts.cpp, which
 * therefore exist as a single shared instance per program. Because that file includes this header,
 * a class that differs between declaration and definition stops the build, while a text declared
 * here without a definition shows up at link time in the code that uses it. A new text thus needs
 * an entry in both files. The class of an object is part of how language files find it, so
 * changing it is more than a matter of C++ types.
 */
#pragma once
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ResTextError.h"
#include "common.wx/base/texts/ResTextMenu.h"

// The library's shared resource texts: standard buttons, dialog titles, standard menus, general
// error texts, entry-control hints and the language machinery's texts.
namespace qzx::StandardTexts
{
// Referenced by the registry so that these texts are linked and registered in every program.
void Link();

// Standard buttons (context "Application"), in construction order.
extern ResTextButton ButtonOk;
// The order that counts is that of the definitions in StandardTexts.cpp; these declarations merely
// follow it.
extern ResTextButton ButtonCancel;
extern ResTextButton ButtonApply;
extern ResTextButton ButtonYes;
extern ResTextButton ButtonNo;
extern ResTextButton ButtonYestoAll;
extern ResTextButton ButtonNotoAll;
extern ResTextButton ButtonAbort;
extern ResTextButton ButtonRetry;
extern ResTextButton ButtonIgnore;
extern ResTextButton ButtonClose;
extern ResTextButton ButtonNext;
extern ResTextButton ButtonBack;
extern ResTextButton ButtonFinish;
extern ResTextButton ButtonContinue;
// Separate from MenuEditUndo, whose wording also carries a shortcut.
extern ResTextButton ButtonUndo;
extern ResTextButton ButtonSave;

// Dialog and file-dialog titles.
extern ResText DlgTitleWarning;
extern ResText DlgTitleNotification;
extern ResText DlgTitleError;
// Reads "Open file" like HelpFileOpen, but is an entry of its own, so a translation can word the
// dialog title and the help string differently.
extern ResText MessageOpen;
extern ResText MessageSave;
extern ResText MessageSaveAs;

// Standard menus, tool-bar labels and their help strings (Help<item> is "help " + key).
extern ResTextMenu MenuFile;
// Has no Help partner, just as the menu titles MenuFile, MenuEdit, MenuExtra and MenuHelp have
// none.
extern ResTextMenu MenuFileFile;
extern ResTextMenu MenuFileOpen;
extern ResTextMenu HelpFileOpen;
// Takes the file name as $1; HelpFileOpen is the form without a name.
extern ResTextMenu HelpFileOpenNamed;
extern ResTextMenu ToolOpen;
extern ResTextMenu HelpToolOpen;
extern ResTextMenu MenuFileClose;
extern ResTextMenu HelpFileClose;
extern ResTextMenu MenuFileCloseAll;
extern ResTextMenu HelpFileCloseAll;
extern ResTextMenu MenuFileNew;
extern ResTextMenu HelpFileNew;
extern ResTextMenu MenuFileSave;
extern ResTextMenu HelpFileSave;
extern ResTextMenu ToolSave;
extern ResTextMenu HelpToolSave;
extern ResTextMenu MenuFileSaveAs;
extern ResTextMenu HelpFileSaveAs;
extern ResTextMenu MenuFileSaveScopeData;
extern ResTextMenu HelpFileSaveScopeData;
extern ResTextMenu MenuFileExit;
extern ResTextMenu HelpFileExit;
extern ResTextMenu MenuFileExitWindow;
extern ResTextMenu HelpFileExitWindow;
extern ResTextMenu MenuFilePrint;
extern ResTextMenu HelpFilePrint;
extern ResTextMenu MenuFilePageSetup;
extern ResTextMenu HelpFilePageSetup;
extern ResTextMenu MenuFilePreview;
extern ResTextMenu HelpFilePreview;
extern ResTextMenu MenuEdit;
extern ResTextMenu MenuEditUndo;
extern ResTextMenu HelpEditUndo;
extern ResTextMenu MenuEditRedo;
extern ResTextMenu HelpEditRedo;
extern ResTextMenu MenuEditCut;
extern ResTextMenu HelpEditCut;
extern ResTextMenu MenuEditCopy;
extern ResTextMenu HelpEditCopy;
extern ResTextMenu MenuEditPaste;
extern ResTextMenu HelpEditPaste;
extern ResTextMenu MenuEditFind;
extern ResTextMenu HelpEditFind;
extern ResTextMenu MenuEditSelectAll;
extern ResTextMenu HelpEditSelectAll;
extern ResTextMenu MenuEditDelete;
extern ResTextMenu HelpEditDelete;
extern ResTextMenu MenuEditReplace;
extern ResTextMenu HelpEditReplace;
extern ResTextMenu MenuEditReplaceAll;
extern ResTextMenu HelpEditReplaceAll;
extern ResTextMenu MenuExtra;
extern ResTextMenu MenuExtraLanguage;
extern ResTextMenu HelpExtraLanguage;
// Stored under "extra.global settings", so the key cannot be derived from the object name.
extern ResTextMenu MenuExtraSettings;
extern ResTextMenu HelpExtraSettings;
extern ResTextMenu MenuHelp;
extern ResTextMenu MenuHelpHelp;
extern ResTextMenu HelpHelpHelp;
extern ResTextMenu ToolHelp;
extern ResTextMenu HelpToolHelp;
extern ResTextMenu MenuHelpAbout;
extern ResTextMenu HelpHelpAbout;
extern ResTextMenu MenuHelpContents;
extern ResTextMenu HelpHelpContents;
extern ResTextMenu MenuHelpIndex;
extern ResTextMenu HelpHelpIndex;
extern ResTextMenu MenuHelpSearch;
extern ResTextMenu HelpHelpSearch;
extern ResTextMenu MenuHelpCommands;
extern ResTextMenu HelpHelpCommands;
extern ResTextMenu MenuHelpProcedures;
extern ResTextMenu HelpHelpProcedures;
extern ResTextMenu MenuHelpContext;
extern ResTextMenu HelpHelpContext;
extern ResTextMenu MenuHelpManuals;
extern ResTextMenu HelpHelpManuals;

// General error texts.
extern ResTextError ErrorNoComPort;
extern ResTextError ErrorSystem;
extern ResTextError ErrorUnknown;
// From here to ErrorFileRemove the texts take one argument, the name of the file or directory.
extern ResTextError ErrorFileNotFound;
extern ResTextError ErrorFileExists;
extern ResTextError ErrorFileCreate;
extern ResTextError ErrorFileOpen;
extern ResTextError ErrorFileRead;
extern ResTextError ErrorFileWrite;
extern ResTextError ErrorFileFormat;
extern ResTextError ErrorFileSize;
extern ResTextError ErrorFileType;
extern ResTextError ErrorFileHeader1;
extern ResTextError ErrorFileHeader2;
extern ResTextError ErrorFileNotAFile;
extern ResTextError ErrorFileNotADir;
extern ResTextError ErrorFileRemove;
extern ResTextError ErrorConfWrite;
extern ResTextError ErrorConfRead;
// ErrorConfValue and ErrorConfType take a second argument beside the entry name: the value found,
// and the type expected.
extern ResTextError ErrorConfValue;
extern ResTextError ErrorConfType;
// Both settings-file texts take the file and the reason, and both tell the user that this run's
// settings are not stored, so they belong where saving is in fact skipped.
extern ResTextError ErrorConfFileRead;
extern ResTextError ErrorConfFileWrite;
extern ResText ConfFileLineNotText;

// Entry-control hints and the texts of the language machinery.
extern ResText EditMinimum;
extern ResText EditMaximum;
extern ResText EditMaxLen;
extern ResText LanguageSelectMessage;
extern ResText LanguageSelectTitle;
extern ResText LanguageTest;
// $1 is the file extension searched for, without the dot, and $2 the language.
extern ResTextError ReadLanguageErrorResource;
extern ResTextError ReadLanguageErrorResourceFormat;
extern ResTextError ReadLanguageErrorFileNotFound;
extern ResText ReadLanguageErrorFile;
extern ResTextError ReadLanguageErrorFields;
extern ResTextError ReadLanguageErrorTextEntry;
extern ResTextError ReadLanguageErrorDuplicateEntry;
extern ResTextError ReadLanguageErrorMissingEntry;
extern ResTextError ReadLanguageErrorFileFormat;
extern ResTextError ReadLanguageErrorFileIndex;
extern ResTextError ReadLanguageErrorFileUnknownKey;
extern ResTextError ReadLanguageErrorFileDupIndex;
// Arguments are the line, the key and the index of the text in question.
extern ResTextError ReadLanguageErrorTextTooLong;
// Takes no argument, so the message names neither line nor file; ReadLanguageErrorFile as a
// heading can supply the file.
extern ResTextError ReadLanguageErrorFileTest;
extern ResTextError ReadLanguageErrorStoredLanguage;
extern ResTextError WriteLanguageErrorFileExists;
extern ResTextError WriteLanguageErrorFileOpen;
extern ResText WriteLanguageFileWritten;
} // namespace qzx::StandardTexts
