#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// Language files: UTF-16LE CSV files "<any>.text.csv", "<any>.customtext.csv" and
// "<any>.brand.csv" in the resources folder. Header cells from the fourth on name a language
// column as "Display name|id"; each row holds entry type, context, key and one text per
// language. A language entry describes one column of one file: "name|id|column|path"; the
// built-in entry "English (United States)|en_US|-|-" stands for the default texts.
// Errors are shown as error boxes (ShowErrorMessage) with the given parent. GUI thread only.

// The folder the files are listed from: the resources folder beside the executable unless a
// test pointed it elsewhere (an empty folder puts the resources folder back).
wxString GetLanguageFolder();
void SetLanguageFolder(const wxString& folder);

// One entry per language column of every "*.<fileName>" in the folder (files by name), and the
// built-in entry when no entry offers an "en" language.
wxArrayString ListLanguages(const wxString& fileName);
// The entry for the id: exact id, then the id's language part against the entry id, then
// language parts (all ignoring case). The entry comes back in lower case except its path.
// Nothing found: an empty text and, unless quiet, E10100.
wxString FindLanguage(const wxString& languageId, const wxString& fileName, bool quiet);
// The path of an entry: its text after the third "|".
wxString GetLanguageFilePath(const wxString& entry);
// The language id of an entry: its text between the first and the second "|".
wxString GetLanguageEntryId(const wxString& entry);

// Reads the entry's column into the loaded texts of the registered texts. In custom mode
// rows for unknown texts create custom texts and overriding rows are no duplicates.
bool ReadLanguageFile(const wxString& entry, wxWindow* parent, bool custom);
void ClearNonBrandTexts();
void ClearBrandTexts();
// Report the texts (not / only of context "Brand") that have a default but no loaded text.
void CheckLanguageTexts(const wxString& entry, wxWindow* parent);
void CheckBrandTexts(const wxString& entry, wxWindow* parent);

// Loads text.csv, customtext.csv and brand.csv of the language; true when text.csv and
// brand.csv were read.
bool LoadLanguageTexts(const wxString& languageId, wxWindow* parent);
// Reads the Brand texts of the current language (at start-up: English).
void ReloadBrandTexts();
// Loads the stored language ("LanguageId"), else the system's when a brand file offers it,
// else the current one. False without a configuration.
bool InitLanguage(wxWindow* parent);
// Stores the language id at the configuration root under "LanguageId".
void SaveLanguageId(const wxString& languageId);

// The id written in the header of the language file read last ("en_US" before any).
wxString GetLanguageId();
void SetLanguageId(const wxString& languageId);

// The system's language as language and country ("de_DE"): the locale object's when the
// program created one, else from LC_ALL, LC_MESSAGES or LANG; empty for "C" and "POSIX".
wxString GetSystemLanguageName();
