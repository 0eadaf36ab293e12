/*
 * Finds language columns in CSV files and loads one of them into the registered texts. Listing
 * turns header cells into entry strings, searching picks one for a language id, and reading
 * follows the entry's path and column. Brand texts and the others are cleared, read and checked
 * separately, with custom texts laid over the others in between. The language id is shared state:
 * a successful read takes it from the file's header, and later brand reloads search with it. The
 * order is clear, read, then check, since duplicates and gaps are recognised by whether a loaded
 * text is empty.
 */
#include "common.wx/base/LanguageFiles.h"

#include "common.wx/base/AppConfig.h"
#include "common.wx/base/CsvLine.h"
#include "common.wx/base/CsvTextFile.h"
#include "common.wx/base/FileUtilities.h"
#include "common.wx/base/ResTextRegistry.h"
#include "common.wx/base/ShowMessage.h"
#include "common.wx/base/StandardTexts.h"
#include "common.wx/base/Utf16Text.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdlib>
#include <vector>

namespace st = qzx::StandardTexts;

namespace
{
const wxString kBrand = "Brand";
// The "-" in the path's place is what the reading and checking functions test to recognise this
// entry.
const wxString kBuiltInEntry = "English (United States)|en_US|-|-";
constexpr size_t kHeaderBytes = 8192;

wxString g_folder;
wxString g_languageId = "en_US";

// The language part of an id: up to its first "_".
wxString LanguagePart(const wxString& id)
{
    // An id without "_" comes back whole, so "en" and "en_US" both give "en".
    return id.BeforeFirst('_');
}

// The first line of the file read as UTF-16LE code units from its first 8192 bytes.
bool ReadHeaderLine(const wxString& path, wxString& line)
{
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return false;
    // 8,192 bytes are 4,096 code units; language columns beyond that in a longer header are not
    // listed.
    std::vector<char> bytes(kHeaderBytes);
    const ssize_t count = file.Read(bytes.data(), bytes.size());
    if (count == wxInvalidOffset)
        return false;
    line = qzx::FromUtf16LE(bytes.data(), static_cast<size_t>(count)).BeforeFirst('\n');
    return true;
}

void ShowFileErrors(const wxString& path, const wxArrayString& lines, wxWindow* parent)
{
    if (!lines.empty())
        ShowErrorMessage(parent, st::ReadLanguageErrorFile.Format1(path), MSG_ICON_ERROR | MSG_CLOSE, &lines);
}

// Lists E10105 for every text of (or not of) context "Brand" that has a default but no loaded text.
void ListMissingTexts(bool brand, wxArrayString& lines)
{
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        // Skips the other group: with brand true the texts outside "Brand" are passed over, with
        // false those inside it.
        if ((text->GetContext() == kBrand) != brand)
            continue;
        if (text->GetLoadedText().empty() && !text->GetDefaultText().empty())
            lines.Add(st::ReadLanguageErrorMissingEntry.Format3(text->GetEntryType(), text->GetContext(),
                                                                text->GetKey()));
    }
}

qzx::ResText* FindRegisteredText(const wxString& type, const wxString& context, const wxString& key)
{
    for (qzx::ResText* text : GetResTextRegistry())
        if (text->GetKey() == key && text->GetContext() == context && text->GetEntryType() == type)
            return text;
    return nullptr;
}

// A language from the environment: "de_DE.UTF-8@euro" gives "de_DE".
wxString LanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as not set and the next one is tried.
        if (!value || !*value)
            continue;
        wxString language = wxString::FromUTF8(value).BeforeFirst('.').BeforeFirst('@');
        // Ends the search instead of trying the next variable: LC_ALL=C hides LANG=de_DE.
        // "C.UTF-8" is caught too, since its suffix is already cut off.
        if (language == "C" || language == "POSIX")
            return wxString();
        return language;
    }
    return wxString();
}
} // namespace

wxString GetLanguageFolder()
{
    return g_folder.empty() ? GetResourcesDir() : g_folder;
}

void SetLanguageFolder(const wxString& folder)
{
    g_folder = folder;
}

wxArrayString ListLanguages(const wxString& fileName)
{
    wxArrayString entries;
    const wxString folder = GetLanguageFolder();
    wxArrayString paths;
    if (wxDir::Exists(folder))
    {
        wxLogNull quiet;
        wxDir dir(folder);
        wxString name;
        // The dot in the pattern keeps the kinds apart: "*.text.csv" does not match
        // "de.customtext.csv".
        if (dir.IsOpened() && dir.GetFirst(&name, "*." + fileName, wxDIR_FILES))
        {
            do
                paths.Add(wxFileName(folder, name).GetFullPath());
            while (dir.GetNext(&name));
        }
    }
    // The directory gives names in no fixed order. Sorting makes the result repeatable, which
    // matters because FindLanguage takes the first match.
    paths.Sort();
    for (const wxString& path : paths)
    {
        wxString header;
        if (!ReadHeaderLine(path, header))
            continue;
        const wxArrayString cells = CsvLine(header, wxString(), "\"").GetFields();
        // Cells 0 to 2 head the type, context and key columns. A cell "Deutsch|de_DE" at index 3
        // becomes "Deutsch|de_DE|3|" followed by the path.
        for (size_t i = 3; i < cells.size(); ++i)
            if (!cells[i].empty() && cells[i].Contains("|"))
                entries.Add(cells[i] + "|" + wxString::Format("%zu", i) + "|" + path);
    }
    // This comparison is case-sensitive, unlike those in FindLanguage.
    bool english = false;
    for (const wxString& entry : entries)
        english = english || LanguagePart(GetLanguageEntryId(entry)) == "en";
    if (!english)
        entries.Add(kBuiltInEntry);
    return entries;
}

wxString FindLanguage(const wxString& languageId, const wxString& fileName, bool quiet)
{
    if (languageId.empty())
        return wxString();
    const wxArrayString entries = ListLanguages(fileName);
    const wxString language = LanguagePart(languageId);
    using Match = bool (*)(const wxString& id, const wxString& wanted, const wxString& language);
    // From strict to loose. For "de_AT" the passes look for the id "de_AT", then "de", then an id
    // whose language part is "de", such as "de_DE".
    const Match passes[] = {
        [](const wxString& id, const wxString& wanted, const wxString&)
        { return wanted.IsSameAs(id, false); },
        [](const wxString& id, const wxString&, const wxString& lang) { return lang.IsSameAs(id, false); },
        [](const wxString& id, const wxString&, const wxString& lang)
        { return lang.IsSameAs(LanguagePart(id), false); },
    };
    // Each pass goes through the whole list before the next begins, so an exact match in the last
    // file wins over a loose one in the first.
    for (Match matches : passes)
    {
        for (const wxString& entry : entries)
        {
            if (!matches(GetLanguageEntryId(entry), languageId, language))
                continue;
            // File names are case-sensitive here: only the part before the path is lowered.
            const wxString path = GetLanguageFilePath(entry);
            // The id is lowered as well: "Deutsch|de_DE|3|" comes back as "deutsch|de_de|3|"
            // before the path. Compare ids from such entries without regard to case.
            return entry.Left(entry.length() - path.length()).Lower() + path;
        }
    }
    if (!quiet)
        ShowErrorMessage(nullptr, st::ReadLanguageErrorResource.Format2(fileName, languageId));
    return wxString();
}

wxString GetLanguageFilePath(const wxString& entry)
{
    // Cuts at the first three bars only, so a path that itself contains "|" stays whole. With
    // fewer bars the result is empty.
    return entry.AfterFirst('|').AfterFirst('|').AfterFirst('|');
}

wxString GetLanguageEntryId(const wxString& entry)
{
    return entry.AfterFirst('|').BeforeFirst('|');
}

// True means the file was gone through, not that each row was good: bad rows are collected, shown
// in one box at the end, and the rest is still loaded. An empty entry, as a failed search returns
// it, gives false without a message.
bool ReadLanguageFile(const wxString& entry, wxWindow* parent, bool custom)
{
    if (GetResTextRegistry().empty() || entry.empty())
        return false;
    const wxString path = GetLanguageFilePath(entry);
    if (path == "-")
    {
        // In custom mode the built-in entry must change nothing: it turns up when no custom file
        // offers English, and copying the defaults would overwrite the texts just read from
        // text.csv.
        if (!custom)
            for (qzx::ResText* text : GetResTextRegistry())
                if (text->GetContext() != kBrand)
                    text->SetLoadedText(text->GetDefaultText());
        return true;
    }
    unsigned long column = 0;
    const wxString columnText = entry.AfterFirst('|').AfterFirst('|');
    // Takes the leading digits of "3|path". The limit of nine keeps the number within an unsigned
    // long; without digits the column stays 0 and the entry is rejected below.
    size_t digits = 0;
    while (digits < columnText.length() && wxIsdigit(columnText[digits]) && digits < 9)
        ++digits;
    columnText.Left(digits).ToULong(&column);
    if (path.empty() || column == 0)
    {
        ShowErrorMessage(parent, st::ReadLanguageErrorResourceFormat.Format1(entry));
        return false;
    }

    qzx::CsvTextFile file(path);
    if (!file.Exists())
    {
        ShowErrorMessage(parent, st::ReadLanguageErrorFileNotFound.Format1(path));
        return false;
    }
    if (!file.Open())
    {
        ShowErrorMessage(parent, st::WriteLanguageErrorFileOpen.Format1(path));
        return false;
    }
    // Kept until the rows are read, because the language id is taken from here in its original
    // spelling; the entry's own id may have been lowered by FindLanguage.
    wxArrayString header;
    file.ReadFields(header);
    wxArrayString errors;
    int line = 2;
    while (!file.Eof())
    {
        wxArrayString fields;
        file.ReadFields(fields);
        const wxString lineText = wxString::Format("%d", line);
        ++line;
        if (fields.empty())
            continue;
        // For column 3 a row needs at least four fields; a shorter one is reported and left out.
        if (fields.size() <= column)
        {
            errors.Add(st::ReadLanguageErrorFields.Format1(lineText));
            continue;
        }
        const wxString& translation = fields[column];
        if (qzx::ResText* text = FindRegisteredText(fields[0], fields[1], fields[2]))
        {
            // A text that is already loaded means an earlier row had the same key, provided the
            // group was cleared before reading. The later row still wins. An earlier row with an
            // empty translation goes unnoticed.
            if (!text->GetLoadedText().empty() && !custom)
                errors.Add(
                    st::ReadLanguageErrorDuplicateEntry.Format4(lineText, fields[0], fields[1], fields[2]));
            text->SetLoadedText(translation);
        }
        else if (custom)
        {
            // Outside custom mode a row for an unregistered text is passed over silently.
            GetOrCreateCustomResText(fields[2], fields[1], translation)->SetLoadedText(translation);
        }
    }
    file.Close();
    // A header shorter than the entry's column (a file changed since it was listed) keeps the id.
    if (column < header.size() && header[column].Contains("|"))
        g_languageId = header[column].AfterFirst('|');
    ShowFileErrors(path, errors, parent);
    return true;
}

void ClearNonBrandTexts()
{
    for (qzx::ResText* text : GetResTextRegistry())
        if (text->GetContext() != kBrand)
            text->SetLoadedText(wxString());
}

void ClearBrandTexts()
{
    for (qzx::ResText* text : GetResTextRegistry())
        if (text->GetContext() == kBrand)
            text->SetLoadedText(wxString());
}

void CheckLanguageTexts(const wxString& entry, wxWindow* parent)
{
    if (GetResTextRegistry().empty())
        return;
    const wxString path = GetLanguageFilePath(entry);
    // The built-in entry loads the defaults themselves, so there is no file to check.
    if (path == "-")
        return;
    wxArrayString lines;
    ListMissingTexts(false, lines);
    // This text has to contain both a comma and a semicolon; one that was cut at either of them
    // while the fields were split is reported.
    const wxString probe = LookupResText("Text", "Application", "Test");
    if (!probe.Contains(",") || !probe.Contains(";"))
        lines.Add(st::ReadLanguageErrorFileTest.GetText());
    ShowFileErrors(path, lines, parent);
}

void CheckBrandTexts(const wxString& entry, wxWindow* parent)
{
    if (GetResTextRegistry().empty())
        return;
    wxArrayString lines;
    ListMissingTexts(true, lines);
    ShowFileErrors(GetLanguageFilePath(entry), lines, parent);
}

bool LoadLanguageTexts(const wxString& languageId, wxWindow* parent)
{
    const wxString textEntry = FindLanguage(languageId, "text.csv", false);
    // Happens even when no entry was found; the texts outside "Brand" then stay without a loaded
    // text and the function returns false.
    ClearNonBrandTexts();
    const bool textRead = ReadLanguageFile(textEntry, parent, false);
    // Comes after text.csv so that custom rows replace its texts. The search is quiet and the
    // result ignored, as a language need not have a custom file.
    ReadLanguageFile(FindLanguage(languageId, "customtext.csv", true), parent, true);
    const wxString brandEntry = FindLanguage(languageId, "brand.csv", false);
    ClearBrandTexts();
    // Read last, so the language id ends up as the one in the brand file's header when that file
    // is read.
    const bool brandRead = ReadLanguageFile(brandEntry, parent, false);
    // Checked only now, so that a text supplied by the custom file does not count as missing. A
    // file that was not read is not checked, which would list its texts one by one.
    if (textRead)
        CheckLanguageTexts(textEntry, parent);
    if (brandRead)
        CheckBrandTexts(brandEntry, parent);
    return textRead && brandRead;
}

void ReloadBrandTexts()
{
    ClearBrandTexts();
    // Searches with the id as last read or set, so the language stays the same.
    const wxString entry = FindLanguage(GetLanguageId(), "brand.csv", false);
    ReadLanguageFile(entry, nullptr, false);
    CheckBrandTexts(entry, nullptr);
}

bool InitLanguage(wxWindow* parent)
{
    wxConfigBase* config = qzx::GetAppConfig();
    if (!config)
        return false;
    // The key is relative to the current path, so the root is selected first. The configuration
    // object stays there afterwards.
    config->SetPath("/");
    wxString languageId = config->Read("LanguageId", wxString());
    if (languageId.empty())
    {
        languageId = GetSystemLanguageName();
        // The quiet search avoids an error box for a system language nobody translated; the
        // current id, "en_US" at start-up, is used instead. A stored id skips this test, so its
        // missing files are reported while loading.
        if (languageId.empty() || FindLanguage(languageId, "brand.csv", true).empty())
            languageId = GetLanguageId();
    }
    return LoadLanguageTexts(languageId, parent);
}

void SaveLanguageId(const wxString& languageId)
{
    wxConfigBase* config = qzx::GetAppConfig();
    if (!config)
        return;
    config->SetPath("/");
    config->Write("LanguageId", languageId);
    // Writes the change out now instead of when the configuration object is destroyed.
    config->Flush();
}

wxString GetLanguageId()
{
    return g_languageId;
}

void SetLanguageId(const wxString& languageId)
{
    g_languageId = languageId;
}

wxString GetSystemLanguageName()
{
    // wxGetLocale gives null while the program has no locale object; only then does the
    // environment decide.
    if (const wxLocale* locale = wxGetLocale())
        return locale->GetCanonicalName();
    return LanguageFromEnvironment();
}
