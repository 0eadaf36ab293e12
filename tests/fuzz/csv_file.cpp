// CSV files: the bytes of a file opened by CsvTextFile (encoding by byte-order mark, separator
// detected from the first line, quoted fields over several lines joined) and read field by field.
#include "common.wx/base/formats/CsvTextFile.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("input.csv", data, size);
    qzx::CsvTextFile file(path);
    if (!file.Open())
        return 0;
    wxArrayString fields;
    size_t lines = 0;
    while (!file.Eof())
    {
        file.ReadFields(fields);
        if (++lines > file.GetLineCount())
            fuzzsupport::Fail(wxS("more lines read than the file holds"));
    }
    file.Close();
    return 0;
}
