// Language files: the bytes of a "*.text.csv" file in the language folder, listed and looked up as
// a language, then read into the resource texts as translations (from its first or second language
// column, by the input's length) and as customer texts (see below); the loaded texts are checked
// (for one input in eight: the check reads the registry more than the file) and cleared again.
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "support/FuzzEnvironment.h"

#include <wx/filename.h>

namespace
{
size_t registered = 0; // the resource texts before the first input
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    registered = GetResTextRegistry().size();
    const wxString folder = wxString::FromUTF8(fuzzsupport::ScratchDir() + "/languages");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    SetLanguageFolder(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("languages/fuzz.text.csv", data, size);
    for (const wxString& entry : ListLanguages(wxS("text.csv")))
    {
        GetLanguageEntryName(entry);
        GetLanguageEntryId(entry);
        GetLanguageFilePath(entry);
    }
    FindLanguage(wxS("de_DE"), wxS("text.csv"), false);

    const wxString entry = wxString::Format(wxS("Fuzz|xx_XX|%d|"), 3 + int(size % 2)) + path;
    ReadLanguageFile(entry, nullptr, false);
    if (size > 0 && data[size / 2] % 8 == 0)
    {
        CheckLanguageTexts(entry, nullptr);
        CheckBrandTexts(entry, nullptr);
    }
    // Customer texts of unknown keys stay registered for the life of the process, and every row
    // looks through the registry: read them until a few hundred were made, so that a long run keeps
    // its pace.
    if (GetResTextRegistry().size() < registered + 400)
        ReadLanguageFile(entry, nullptr, true);
    ClearNonBrandTexts();
    ClearBrandTexts();
    SetLanguageId(wxS("en_US"));
    return 0;
}
