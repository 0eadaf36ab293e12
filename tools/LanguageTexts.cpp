// Keeps the shipped English language files complete. Linked with every library layer whole,
// so that all their resource texts are registered.
//   drevan_texts template <folder>  writes template.text.csv and template.brand.csv: one row
//                                   per registered text with its default as the English text
//   drevan_texts check <folder>     loads the English files of the folder and fails on any
//                                   message (missing, duplicate or malformed rows) and on any
//                                   English text that differs from its default
#include "common.wx/base/CsvFields.h"
#include "common.wx/base/CsvFileSequential.h"
#include "common.wx/base/LanguageFiles.h"
#include "common.wx/base/MessageRecorder.h"
#include "common.wx/base/ResTextRegistry.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <iostream>

namespace
{
// As WriteText, but a text with blanks at either end is quoted, which keeps them.
void WriteCell(qzx::CsvFileSequential& file, const wxString& text)
{
    const bool padded = !text.empty() && (wxIsspace(text[0]) || wxIsspace(text.Last()));
    if (!padded)
    {
        file.WriteText(text);
        return;
    }
    const wxString prefix = IsAsciiLetter(text[0]) ? "" : "\\";
    file.WriteRaw(file.GetQuote() + prefix + EscapeCsvField(file.GetQuote(), text) + file.GetQuote());
}

bool WriteTemplate(const wxString& path, bool brand)
{
    qzx::CsvFileSequential file;
    file.SetSeparator(CsvDefaultSeparator);
    if (!file.Create(path))
        return false;
    for (const char* cell : {"type", "domain", "key", "English (United States)|en_US"})
        file.WriteText(cell);
    file.EndLine();
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        if ((text->GetContext() == "Brand") != brand)
            continue;
        WriteCell(file, text->GetEntryType());
        WriteCell(file, text->GetContext());
        WriteCell(file, text->GetKey());
        WriteCell(file, text->GetDefaultText());
        file.EndLine();
    }
    return file.Close();
}

int Template(const wxString& folder)
{
    for (bool brand : {false, true})
    {
        const wxString path =
            wxFileName(folder, brand ? "template.brand.csv" : "template.text.csv").GetFullPath();
        if (!WriteTemplate(path, brand))
        {
            std::cerr << path.utf8_string() << ": cannot write\n";
            return 1;
        }
        std::cout << path.utf8_string() << "\n";
    }
    return 0;
}

int Check(const wxString& folder)
{
    SetLanguageFolder(folder);
    int problems = 0;
    for (const char* file : {"text.csv", "brand.csv"})
        if (GetLanguageFilePath(FindLanguage("en_US", file, true)) == "-")
        {
            std::cerr << "no English *." << file << " in " << folder.utf8_string() << "\n";
            ++problems;
        }
    qzx::MessageRecorder messages;
    LoadLanguageTexts("en_US", nullptr);
    for (const qzx::MessageRequest& message : messages.Take())
    {
        ++problems;
        std::cerr << message.message.utf8_string() << "\n";
        if (message.details)
            for (const wxString& line : *message.details)
                std::cerr << "  " << line.utf8_string() << "\n";
    }
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        if (text->GetText() == text->GetDefaultText())
            continue;
        ++problems;
        std::cerr << "English text of " << text->GetEntryType().utf8_string() << "|"
                  << text->GetContext().utf8_string() << "|" << text->GetKey().utf8_string()
                  << " differs from its default\n";
    }
    if (problems)
        std::cerr << "Update the English language files from the rows of 'drevan_texts template <folder>'.\n";
    return problems ? 1 : 0;
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx(argc, argv);
    if (!wx.IsOk() || argc != 3)
    {
        std::cerr << "usage: drevan_texts template|check <folder>\n";
        return 2;
    }
    const std::string mode = argv[1];
    const wxString folder = wxString::FromUTF8(argv[2]);
    if (mode == "template")
        return Template(folder);
    if (mode == "check")
        return Check(folder);
    std::cerr << "usage: drevan_texts template|check <folder>\n";
    return 2;
}
