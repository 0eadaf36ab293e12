/*
 * Finds translation columns in CSV files and loads them into the registered texts. A language
 * travels as an entry string, "name|id|column|path", which ListLanguages makes from header cells,
 * FindLanguage picks and ReadLanguageFile takes apart again. LoadLanguageTexts runs the steps in
 * order: clear, read, and check last, because a check looks for texts still without a loaded
 * value. The language folder and the current language id are statics shared by these functions;
 * reading a file also updates the id from its header.
 */
#include "common.wx/base/texts/LanguageFiles.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/formats/CsvFields.h"
#include "common.wx/base/formats/CsvLine.h"
#include "common.wx/base/formats/CsvTextFile.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/base/system/Utf16Text.h"

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
using namespace qzx::StandardTexts;

const wxString kBrandContext = wxS("Brand");
// The "-" in the path field tells ReadLanguageFile to use the texts' own defaults instead of a
// file.
const wxString kBuiltInEntry = wxS("English (United States)|en_US|-|-");
const wxString kBuiltInPath = wxS("-");
// At two bytes a unit this holds 4096 UTF-16 units; a longer header line is cut there when
// languages are listed.
constexpr size_t kHeaderBytes = 8192;
// The first language column; the three cells before it are entry type, context and key.
constexpr size_t kFirstLanguageColumn = 3;

// Empty until SetLanguageFolder is called; GetLanguageFolder then answers with the resources
// folder.
wxString& LanguageFolder()
{
    static wxString folder;
    return folder;
}

wxString& CurrentLanguageId()
{
    static wxString id = wxS("en_US");
    return id;
}

bool IsBrandText(const qzx::ResText* text)
{
    return text->GetContext() == kBrandContext;
}

// The position of the n-th "|" (1-based), or npos.
size_t FindBar(const wxString& entry, int n)
{
    size_t pos = wxString::npos;
    for (int i = 0; i < n; ++i)
    {
        // In "a|b|c" the second bar is at 3. Here npos also means "not started yet", so the loop
        // must stop at a failed search, or the next round would begin again at 0.
        pos = entry.find('|', pos == wxString::npos ? 0 : pos + 1);
        if (pos == wxString::npos)
            break;
    }
    return pos;
}

// The id up to its first "_" (all of it when there is none).
wxString LanguagePart(const wxString& id)
{
    return id.BeforeFirst('_');
}

// The decimal number at the start of the text after the entry's second "|"; 0 when there is none.
size_t EntryColumn(const wxString& entry)
{
    const size_t bar = FindBar(entry, 2);
    if (bar == wxString::npos)
        return 0;
    // Digits are read up to the first other character: "4|/x/text.csv" gives 4, and the built-in
    // entry's "-" gives 0, which ReadLanguageFile treats as no column.
    size_t column = 0;
    for (size_t i = bar + 1; i < entry.length() && entry[i] >= '0' && entry[i] <= '9'; ++i)
    {
        const size_t digit = static_cast<size_t>(entry[i].GetValue() - '0');
        // A column that no file can have is as good as none.
        if (column > (wxString::npos - digit) / 10)
            return 0;
        column = column * 10 + digit;
    }
    return column;
}

// File names compare case-sensitively here, so only the entry's texts before the path are
// lowered; the path keeps its case.
wxString LowerCaseEntry(const wxString& entry)
{
    // "Deutsch|de_DE|4|/Res/Text.csv" becomes "deutsch|de_de|4|/Res/Text.csv".
    const size_t bar = FindBar(entry, 3);
    if (bar == wxString::npos)
        return entry.Lower();
    return entry.Left(bar + 1).Lower() + entry.Mid(bar + 1);
}

// The regular files of the folder whose names are "<any>." + fileName, by name.
std::vector<wxString> LanguageFilesIn(const wxString& folder, const wxString& fileName)
{
    std::vector<wxString> paths;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return paths;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxS("*.") + fileName, wxDIR_FILES); more; more = dir.GetNext(&name))
    {
        const wxString path = wxFileName(folder, name).GetFullPath();
        // Devices and pipes are no language files (and opening a pipe would block).
        if (wxFileName::FileExists(path))
            paths.push_back(path);
    }
    // A directory lists its files in no fixed order. Sorting keeps the order of the entries
    // stable, and with it which of two equally good matches FindLanguage returns.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Appends an entry for each language cell of the file's header line. The header is read as raw
// UTF-16LE from the first bytes of the file.
void AppendHeaderEntries(const wxString& path, wxArrayString& entries)
{
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return;
    std::vector<char> bytes(kHeaderBytes);
    const ssize_t count = file.Read(bytes.data(), bytes.size());
    if (count < 0)
        return;
    // A byte-order mark is kept as the first character of the text. It stands before the first
    // cell, which the loop below does not visit.
    const wxString text = qzx::FromUtf16LE(bytes.data(), static_cast<size_t>(count));
    const wxArrayString cells = CsvLine(text.BeforeFirst('\n'), wxString(), CsvDefaultQuote).GetFields();
    for (size_t i = kFirstLanguageColumn; i < cells.size(); ++i)
    {
        // A cell "Deutsch|de_DE" in column 4 becomes "Deutsch|de_DE|4|" and the path. Cells
        // without a bar carry no id and are passed over.
        if (!cells[i].empty() && cells[i].Contains(wxS("|")))
            entries.Add(cells[i] + wxS("|") + wxString::Format("%zu", i) + wxS("|") + path);
    }
}

// The first registered text with this entry type, context and key.
qzx::ResText* FindRegisteredText(const wxString& entryType, const wxString& context, const wxString& key)
{
    // A linear search, run once for each usable row of a language file.
    for (qzx::ResText* text : GetResTextRegistry())
    {
        if (text->GetKey() == key && text->GetContext() == context && text->GetEntryType() == entryType)
            return text;
    }
    return nullptr;
}

// Collects the texts that have a default but no loaded value, either the brand texts or all
// others, and shows them in a single box.
void CheckTexts(const wxString& entry, wxWindow* parent, bool brand)
{
    const auto& registry = GetResTextRegistry();
    if (registry.empty())
        return;
    const wxString path = GetLanguageFilePath(entry);
    // The built-in entry has given the non-brand texts their defaults, so none can be missing. It
    // does not load brand texts, so their check goes on.
    if (!brand && path == kBuiltInPath)
        return;
    wxArrayString lines;
    for (const qzx::ResText* text : registry)
    {
        if (IsBrandText(text) == brand && text->GetLoadedText().empty() && !text->GetDefaultText().empty())
            lines.Add(ReadLanguageErrorMissingEntry.Format3(text->GetEntryType(), text->GetContext(),
                                                            text->GetKey()));
    }
    if (!brand)
    {
        // The test text must arrive with both its comma and its semicolon, characters at which a
        // wrongly split CSV line would be cut.
        const wxString probe = LookupResText(wxS("Text"), wxS("Application"), wxS("Test"));
        if (!probe.Contains(wxS(",")) || !probe.Contains(wxS(";")))
            lines.Add(ReadLanguageErrorFileTest.GetText());
    }
    if (!lines.empty())
        ShowErrorMessage(parent, ReadLanguageErrorFile.Format1(path), MSG_ICON_ERROR | MSG_CLOSE, &lines);
}
} // namespace

void SetLanguageFolder(const wxString& folder)
{
    LanguageFolder() = folder;
}

wxString GetLanguageFolder()
{
    return LanguageFolder().empty() ? GetResourcesDir() : LanguageFolder();
}

wxArrayString ListLanguages(const wxString& fileName)
{
    wxArrayString entries;
    const wxString folder = GetLanguageFolder();
    if (wxDir::Exists(folder))
    {
        for (const wxString& path : LanguageFilesIn(folder, fileName))
            AppendHeaderEntries(path, entries);
    }
    // An English entry of any region keeps the built-in one out. Since an empty list has none, the
    // result always holds at least one entry.
    const bool english = std::any_of(entries.begin(), entries.end(),
                                     [](const wxString& entry)
                                     { return LanguagePart(GetLanguageEntryId(entry)) == wxS("en"); });
    if (!english)
        entries.Add(kBuiltInEntry);
    return entries;
}

wxString FindLanguage(const wxString& languageId, const wxString& fileName, bool quiet)
{
    if (languageId.empty())
        return wxString();
    const wxArrayString entries = ListLanguages(fileName);
    const wxString part = LanguagePart(languageId);
    // Pass 1: the id; pass 2: its language part against the entry's id; pass 3: the two language parts.
    using Pass = bool (*)(const wxString& id, const wxString& part, const wxString& entryId);
    // For "de_AT", pass 1 wants de_AT, pass 2 a plain "de", and pass 3 takes de_DE or another
    // region. Case is ignored.
    static const Pass passes[] = {
        [](const wxString& id, const wxString&, const wxString& entryId)
        { return id.IsSameAs(entryId, false); },
        [](const wxString&, const wxString& part, const wxString& entryId)
        { return part.IsSameAs(entryId, false); },
        [](const wxString&, const wxString& part, const wxString& entryId)
        { return part.IsSameAs(LanguagePart(entryId), false); },
    };
    // The passes form the outer loop, so an exact match late in the list beats a looser one early
    // in it. Within a pass the first entry wins.
    for (const Pass matches : passes)
    {
        for (const wxString& entry : entries)
        {
            if (matches(languageId, part, GetLanguageEntryId(entry)))
                return LowerCaseEntry(entry);
        }
    }
    if (!quiet)
        ShowErrorMessage(nullptr, ReadLanguageErrorResource.Format2(fileName, languageId));
    return wxString();
}

wxString GetLanguageFilePath(const wxString& entry)
{
    const size_t bar = FindBar(entry, 3);
    return bar == wxString::npos ? wxString() : entry.Mid(bar + 1);
}

wxString GetLanguageEntryName(const wxString& entry)
{
    return entry.BeforeFirst('|');
}

wxString GetLanguageEntryId(const wxString& entry)
{
    return entry.AfterFirst('|').BeforeFirst('|');
}

// Loads one column of a file into the registered texts. Problems with the entry or the file end
// the read with a message and false; problems in single rows are collected and shown together at
// the end.
bool ReadLanguageFile(const wxString& entry, wxWindow* parent, bool custom)
{
    const auto& registry = GetResTextRegistry();
    // An empty entry gets no message here: FindLanguage has already reported it, unless it was
    // asked to be quiet.
    if (registry.empty() || entry.empty())
        return false;

    const wxString path = GetLanguageFilePath(entry);
    if (path == kBuiltInPath)
    {
        // A custom read changes nothing here. When customtext.csv has no English column,
        // FindLanguage can still return the built-in entry, and resetting to defaults would undo
        // what text.csv loaded.
        if (!custom)
        {
            for (qzx::ResText* text : registry)
                if (!IsBrandText(text))
                    text->SetLoadedText(text->GetDefaultText());
        }
        return true;
    }
    const size_t column = EntryColumn(entry);
    if (path.empty() || column == 0)
    {
        ShowErrorMessage(parent, ReadLanguageErrorResourceFormat.Format1(entry));
        return false;
    }

    qzx::CsvTextFile file(path, wxString(), CsvDefaultQuote);
    if (!file.Exists())
    {
        ShowErrorMessage(parent, ReadLanguageErrorFileNotFound.Format1(path));
        return false;
    }
    // A file that holds more than its byte-order mark but gives no line could not be decoded.
    if (!file.Open() || (file.GetLineCount() == 0 && wxFileName::GetSize(path) > 2))
    {
        ShowErrorMessage(parent, WriteLanguageErrorFileOpen.Format1(path));
        return false;
    }

    // The header must be taken off before the rows. It is kept because it holds the id in its
    // written case, while an entry from FindLanguage is lowered.
    wxArrayString header;
    file.ReadFields(header);
    wxArrayString lines;
    wxArrayString fields;
    for (unsigned line = 2; !file.Eof(); ++line)
    {
        file.ReadFields(fields);
        if (fields.empty())
            continue;
        const wxString number = wxString::Format("%u", line);
        // This also covers the access to fields 0 to 2 below, because listed columns start at 3.
        if (fields.size() <= column)
        {
            lines.Add(ReadLanguageErrorFields.Format1(number));
            continue;
        }
        const wxString& translation = fields[column];
        if (qzx::ResText* text = FindRegisteredText(fields[0], fields[1], fields[2]))
        {
            // A later row replaces an earlier one. In text.csv and brand.csv that is reported as a
            // duplicate; a custom file may overwrite without a message. An earlier empty
            // translation does not count.
            if (!text->GetLoadedText().empty() && !custom)
                lines.Add(ReadLanguageErrorDuplicateEntry.Format4(number, fields[0], fields[1], fields[2]));
            text->SetLoadedText(translation);
        }
        else if (custom)
        {
            // Only custom files may add texts; an unknown row of another file is skipped without a
            // message. The key is passed before the context, the reverse of FindRegisteredText.
            GetOrCreateCustomResText(fields[2], fields[1], translation)->SetLoadedText(translation);
        }
    }
    file.Close();

    // A header that lost the column since the listing leaves the id as it is.
    if (column < header.size() && header[column].Contains(wxS("|")))
        CurrentLanguageId() = header[column].AfterFirst('|');

    if (!lines.empty())
        ShowErrorMessage(parent, ReadLanguageErrorFile.Format1(path), MSG_ICON_ERROR | MSG_CLOSE, &lines);
    // Reported rows do not make the read fail; the other rows are loaded.
    return true;
}

void ClearNonBrandTexts()
{
    for (qzx::ResText* text : GetResTextRegistry())
        if (!IsBrandText(text))
            text->SetLoadedText(wxString());
}

void ClearBrandTexts()
{
    for (qzx::ResText* text : GetResTextRegistry())
        if (IsBrandText(text))
            text->SetLoadedText(wxString());
}

void CheckLanguageTexts(const wxString& entry, wxWindow* parent)
{
    CheckTexts(entry, parent, false);
}

void CheckBrandTexts(const wxString& entry, wxWindow* parent)
{
    CheckTexts(entry, parent, true);
}

bool LoadLanguageTexts(const wxString& languageId, wxWindow* parent)
{
    const wxString textEntry = FindLanguage(languageId, wxS("text.csv"), false);
    // Must come before the read: values left from the previous language would be reported as
    // duplicates, and would hide missing entries from the later check. It also happens when no
    // entry was found.
    ClearNonBrandTexts();
    const bool textRead = ReadLanguageFile(textEntry, parent, false);

    // The custom file is optional, so the search is quiet and the result is ignored. It is read
    // after text.csv so that its rows replace those values.
    ReadLanguageFile(FindLanguage(languageId, wxS("customtext.csv"), true), parent, true);

    const wxString brandEntry = FindLanguage(languageId, wxS("brand.csv"), false);
    // Brand values that the custom file set are dropped here too, before brand.csv is read.
    ClearBrandTexts();
    const bool brandRead = ReadLanguageFile(brandEntry, parent, false);

    // A failed read has shown its own message; a check would add one line for each text it left
    // empty.
    if (textRead)
        CheckLanguageTexts(textEntry, parent);
    if (brandRead)
        CheckBrandTexts(brandEntry, parent);
    return textRead && brandRead;
}

// Reads the brand texts again for the current language id and leaves all other texts as they are.
void ReloadBrandTexts()
{
    ClearBrandTexts();
    const wxString entry = FindLanguage(GetLanguageId(), wxS("brand.csv"), false);
    ReadLanguageFile(entry, nullptr, false);
    CheckBrandTexts(entry, nullptr);
}

bool InitLanguage(wxWindow* parent)
{
    wxConfigBase* config = qzx::GetAppConfig();
    if (!config)
        return false;
    wxString id = config->Read(wxS("/LanguageId"), wxString());
    // The stored id is given up only when neither file has a match for it; a match in one of them
    // is enough to keep it.
    if (!id.empty() && FindLanguage(id, wxS("text.csv"), true).empty() &&
        FindLanguage(id, wxS("brand.csv"), true).empty())
    {
        // A damaged setting: the default is taken, as for a damaged access level, and the setting
        // goes, so that it costs one line once.
        WriteConsoleError(ReadLanguageErrorStoredLanguage.Format1(id));
        config->DeleteEntry(wxS("/LanguageId"));
        config->Flush();
        id.clear();
    }
    if (id.empty())
    {
        // The system language counts only if brand.csv offers it, and the search is quiet because
        // failing is normal here. Otherwise the current id is used, which is "en_US" until
        // something changes it.
        const wxString system = GetSystemLanguageId();
        if (!system.empty() && !FindLanguage(system, wxS("brand.csv"), true).empty())
            id = system;
        else
            id = GetLanguageId();
    }
    return LoadLanguageTexts(id, parent);
}

void SaveLanguageId(const wxString& languageId)
{
    wxConfigBase* config = qzx::GetAppConfig();
    if (!config)
        return;
    config->Write(wxS("/LanguageId"), languageId);
    // The command-line option ends the process right after this.
    config->Flush();
}

wxString GetLanguageId()
{
    return CurrentLanguageId();
}

// Only records the id; the texts stay as they are until the next load.
void SetLanguageId(const wxString& languageId)
{
    CurrentLanguageId() = languageId;
}

wxString GetSystemLanguageId()
{
    if (const wxLocale* locale = wxGetLocale())
    {
        // Encoding and modifier are cut off: "de_DE.UTF-8@euro" becomes "de_DE".
        if (!locale->GetCanonicalName().empty())
            return locale->GetCanonicalName().BeforeFirst('.').BeforeFirst('@');
    }
    // In the POSIX order of precedence: the first variable that is set and not empty decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const wxString locale = wxString::FromUTF8(value);
        const wxString id = locale.BeforeFirst('.').BeforeFirst('@');
        // C and POSIX name no language, so the answer is empty even if a later variable names one.
        if (id == wxS("C") || id == wxS("POSIX"))
            return wxString();
        return id;
    }
    return wxString();
}
