// Keeps the shipped language files complete. Linked with every object of the program's
// libraries, so that it registers every resource text the program has.
//
//   language_template --template <folder>
//       writes template.text.csv and template.brand.csv into the folder: one row for every
//       registered text with its English default, in the UTF-8 form of the sources in resources/.
//   language_template --check <folder> [--template <folder>]
//       loads the English language files of the folder as the program does and fails when the
//       loader reports anything (a missing row, a duplicate, a format error), when an English
//       text differs from its default, or when a text is registered twice. Missing rows are
//       printed ready to be pasted.
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ResTextRegistry.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <iostream>
#include <set>
#include <string>

namespace
{
const wxString Header = wxS("Type,Domain,Key,English (United States)|en_US");

bool IsBrand(const qzx::ResText* text)
{
    return text->GetContext() == wxS("Brand");
}

bool NeedsQuotes(const wxString& cell)
{
    if (cell.empty())
        return true;
    const auto space = [](wxUniChar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    return cell.find_first_of(wxS(",;\"")) != wxString::npos || space(cell[0]) || space(cell.Last());
}

// One cell as the language-file reader reads it back: quotes doubled, line feeds and tabs as
// "\n" and "\t", a leading backslash doubled, quoted where blanks or separators would be lost.
wxString CsvCell(const wxString& text)
{
    wxString cell = text;
    cell.Replace(wxS("\""), wxS("\"\""));
    cell.Replace(wxS("\n"), wxS("\\n"));
    cell.Replace(wxS("\t"), wxS("\\t"));
    if (text.StartsWith(wxS("\\")))
        cell = wxS("\\") + cell;
    return NeedsQuotes(cell) ? wxS("\"") + cell + wxS("\"") : cell;
}

wxString TemplateRow(const qzx::ResText* text)
{
    return text->GetEntryType() + wxS(",") + CsvCell(text->GetContext()) + wxS(",") +
           CsvCell(text->GetKey()) + wxS(",") + CsvCell(text->GetDefaultText());
}

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

bool WriteTemplate(const wxString& folder, const wxString& name, bool brand)
{
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = wxFileName(folder, name).GetFullPath();
    wxString text = Header + wxS("\n");
    for (const qzx::ResText* entry : GetResTextRegistry())
        if (IsBrand(entry) == brand)
            text += TemplateRow(entry) + wxS("\n");
    wxFFile file(path, "wb");
    const std::string bytes = Utf8(text);
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size() || !file.Close())
    {
        std::cerr << Utf8(path) << ": cannot be written\n";
        return false;
    }
    std::cout << "template written: " << Utf8(path) << "\n";
    return true;
}

bool WriteTemplates(const wxString& folder)
{
    return WriteTemplate(folder, wxS("template.text.csv"), false) &&
           WriteTemplate(folder, wxS("template.brand.csv"), true);
}

// Loads English from the folder as the program does; true when nothing is wrong.
bool CheckFolder(const wxString& folder)
{
    SetLanguageFolder(folder);
    int problems = 0;
    // Without English files the built-in defaults would pass every check below.
    for (const char* file : {"text.csv", "brand.csv"})
    {
        if (GetLanguageFilePath(FindLanguage(wxS("en_US"), file, true)) == wxS("-"))
        {
            ++problems;
            std::cerr << "No English *." << file << " in " << Utf8(folder) << "\n";
        }
    }
    qzx::MessageRecorder messages;
    LoadLanguageTexts(wxS("en_US"), nullptr);
    for (const qzx::MessageRequest& message : messages.Take())
    {
        ++problems;
        std::cerr << Utf8(message.message) << "\n";
        if (message.details)
            for (const wxString& line : *message.details)
                std::cerr << "  " << Utf8(line) << "\n";
    }

    // A text registered twice gets only its first entry translated.
    std::set<wxString> seen;
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        const wxString id = text->GetEntryType() + wxS("|") + text->GetContext() + wxS("|") + text->GetKey();
        if (!seen.insert(id).second)
        {
            ++problems;
            std::cerr << "Resource text registered twice: " << Utf8(id) << "\n";
        }
    }

    wxString missing;
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        const wxString& loaded = text->GetLoadedText();
        const wxString& fallback = text->GetDefaultText();
        if (loaded.empty() && !fallback.empty())
            missing += wxS("  ") + TemplateRow(text) + wxS("\n");
        else if (!IsBrand(text) && !fallback.empty() && loaded != fallback)
        {
            ++problems;
            std::cerr << "English text differs from the default of " << Utf8(text->GetEntryType()) << "|"
                      << Utf8(text->GetContext()) << "|" << Utf8(text->GetKey())
                      << ":\n  file:    " << Utf8(CsvCell(loaded))
                      << "\n  default: " << Utf8(CsvCell(fallback)) << "\n";
        }
    }
    if (!missing.empty())
        std::cerr << "Rows missing from the language files in " << Utf8(folder)
                  << " (add them to the sources in resources/):\n"
                  << Utf8(missing);
    return problems == 0 && missing.empty();
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 2;
    wxString check;
    wxString templates;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--check")
            check = wxString::FromUTF8(argv[i + 1]);
        else if (option == "--template")
            templates = wxString::FromUTF8(argv[i + 1]);
    }
    if ((argc - 1) % 2 != 0 || (check.empty() && templates.empty()))
    {
        std::cerr << "usage: language_template [--check <resources folder>] [--template <output folder>]\n";
        return 2;
    }
    bool ok = true;
    if (!templates.empty())
        ok = WriteTemplates(templates);
    if (!check.empty())
        ok = CheckFolder(check) && ok;
    return ok ? 0 : 1;
}
