// Encoded data files: the format and kind tags, the zip archive and its one entry, the UTF-16 text
// and, for the XML kind, the document. The input is a file with its payload unscrambled, so that
// the fuzzer works on the archive itself; the target scrambles it before the reader sees it.
#include "app/core/FileKind.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "support/FuzzEnvironment.h"

#include <string>

namespace
{
FileKind Header()
{
    FileKind header;
    InitScopeFileKind(header);
    return header;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileKind header = Header();
    const size_t tags = header.formatTag.length() + header.kindTag.length();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() > tags)
        ScrambleEncodedPayload(bytes.data() + tags, bytes.size() - tags, header.scrambleParameter);
    const wxString path = fuzzsupport::WriteScratchFile(
        "input.bin", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());

    wxArrayString kinds;
    FileKind parameterKind;
    InitParameterFileKind(parameterKind);
    kinds.Add(parameterKind.kindTag);
    kinds.Add(wxS("*CS"));
    int index = -1;
    ProbeEncodedFileType(path, kinds, index);

    wxString text;
    const EncodedFileResult read = ReadEncodedFile(header, path, text);
    FormatEncodedFileResult(read, path);

    qzxEncodedXMLFile document(header);
    const EncodedFileResult loaded = document.Load(path);
    FormatEncodedXMLFileResult(loaded, path);
    return 0;
}
