#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// Run-time translation of the resource texts from language files: CSV files in the resources
// folder whose names end in ".text.csv" (translations), ".customtext.csv" (customer changes and
// additions) and ".brand.csv" (the texts of context "Brand"), UTF-16LE with byte-order mark.
// Header: three cells that are not read, then one cell "display name|language id" per language
// column. Rows: entry type, context, key, then the text in each language.
//
// A language entry names one column of one file: "display name|id|column|path", the column
// counted from 0 (3 is the first language column). The built-in entry
// "English (United States)|en_US|-|-" stands for the default texts and no file.
//
// Errors are shown as error boxes (ShowErrorMessage) with the given parent window, the collected
// row errors of one file as one box with a details list. GUI thread only: the loaded texts of the
// resource texts change without a lock.

// The folder the language files are listed from; empty (the default) means GetResourcesDir().
void SetLanguageFolder(const wxString& folder);
wxString GetLanguageFolder();

// The entries of every language column of the files "*." + fileName, files by name; the built-in
// entry is appended when no entry's language part is "en".
wxArrayString ListLanguages(const wxString& fileName);
// The entry of the language: the first whose id equals languageId, else whose id equals its
// language part, else whose language part equals it (all without regard to case). The entry is
// returned in lower case except its path. Nothing found: empty, and E10100 unless quiet.
wxString FindLanguage(const wxString& languageId, const wxString& fileName, bool quiet);
// The entry's text after its third "|".
wxString GetLanguageFilePath(const wxString& entry);
// The display name (before the first "|") and the id (between the first and second "|").
wxString GetLanguageEntryName(const wxString& entry);
wxString GetLanguageEntryId(const wxString& entry);

// Reads the entry's column into the loaded texts. In custom mode rows for unknown texts create
// custom texts and a text that already has a loaded text is no duplicate.
bool ReadLanguageFile(const wxString& entry, wxWindow* parent, bool custom);
void ClearNonBrandTexts();
void ClearBrandTexts();
// Report the texts that have a default but no loaded text (and, for language texts, a Test
// probe without "," or ";").
void CheckLanguageTexts(const wxString& entry, wxWindow* parent);
void CheckBrandTexts(const wxString& entry, wxWindow* parent);

// Loads text.csv, customtext.csv and brand.csv of the language; true when text.csv and
// brand.csv were both read.
bool LoadLanguageTexts(const wxString& languageId, wxWindow* parent);
// Reloads the Brand texts from the brand file of the current language.
void ReloadBrandTexts();
// Loads the stored language, else the system's when a brand file offers it, else the current.
bool InitLanguage(wxWindow* parent);
// Stores the language id as "LanguageId" at the configuration root.
void SaveLanguageId(const wxString& languageId);
// The language id of the last file read ("en_US" at start).
wxString GetLanguageId();
// Sets the current language id without reading a file (tests start from a known language).
void SetLanguageId(const wxString& languageId);

// The system's language as language and country ("de_DE"): the canonical name of the program's
// locale object when it made one, else from the environment (LC_ALL, else LC_MESSAGES, else
// LANG) without codeset and modifier. Empty when none is set or it is "C" or "POSIX".
wxString GetSystemLanguageId();
