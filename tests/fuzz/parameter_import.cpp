// Parameter-list import files: the bytes of a file read by the import's reader (encoding by
// byte-order mark or UTF-8, else Windows-1252). Every row it gives has an index and 13 columns and
// lies on a line of the file; a refused file gives no rows.
#include "params/core/ParameterListFile.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("input.csv", data, size);
    ParameterListFile file;
    const ParameterListFile::Outcome outcome = file.Read(path);
    if (outcome != ParameterListFile::Outcome::kOk && !file.GetRows().empty())
        fuzzsupport::Fail(wxS("a refused file gave rows"));
    size_t previousLine = 0;
    for (const ParameterListRow& row : file.GetRows())
    {
        if (row.index.empty() || row.columns.size() != ParameterListFile::kColumnCount)
            fuzzsupport::Fail(wxS("a row without index or with the wrong column count"));
        if (row.line <= previousLine || row.line > size + 1)
            fuzzsupport::Fail(wxS("row line numbers out of order"));
        previousLine = row.line;
        uint32_t index = 0;
        if (ParameterListFile::ParseIndex(row.index, index) && index > ParameterListFile::kMaxIndex)
            fuzzsupport::Fail(wxS("an index above 65535 accepted"));
    }
    return 0;
}
