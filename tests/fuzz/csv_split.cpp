// CSV splitting: a line split into fields with a separator and a quote chosen by the input's first
// two bytes (or detected), field by field as the readers go; a CSV text read back line by line and
// field by field as CsvTableSequential reads it, and a table built from the split line read back.
#include "common.wx/base/formats/CsvFields.h"
#include "common.wx/base/formats/CsvLine.h"
#include "common.wx/base/formats/CsvTableSequential.h"
#include "support/FuzzEnvironment.h"

namespace
{
const wxString kSeparators[] = {wxS(""), wxS(","), wxS(";"), wxS("\t"), wxS(" "), wxS("::"), wxS("\n")};
const wxString kQuotes[] = {wxS("\""), wxS("'"), wxS(""), wxS("\"\""), wxS(",")};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const wxString& separator = kSeparators[data[0] % std::size(kSeparators)];
    const wxString& quote = kQuotes[data[1] % std::size(kQuotes)];
    const wxString text = fuzzsupport::BytesAsUtf8Text(data + 2, size - 2);

    wxArrayString fields;
    SplitCsvLine(text, fields, separator, quote);
    DetectCsvSeparator(text, quote);
    HasOpenCsvQuote(text, quote);
    const CsvLine line(text, separator, quote);
    FormatCsvLine(line.GetFields());

    if (!separator.empty())
    {
        uint32_t pos = 0;
        while (pos < text.length())
        {
            const uint32_t before = pos;
            ReadCsvField(text, pos, separator, quote);
            if (pos == before)
                fuzzsupport::Fail(wxS("ReadCsvField makes no progress"));
        }
    }

    qzx::CsvTableSequential table;
    if (!separator.empty())
        table.SetSeparator(separator);
    table.GetText() = text;
    size_t lines = 0;
    while (table.ReadFields(fields))
        if (++lines > text.length() + 1)
            fuzzsupport::Fail(wxS("CsvTableSequential::ReadFields makes no progress"));

    qzx::CsvTableSequential built;
    built.AddLine(line);
    built.AddField(text);
    built.EndLine();
    lines = 0;
    while (built.ReadFields(fields))
        if (++lines > built.GetText().length() + 1)
            fuzzsupport::Fail(wxS("CsvTableSequential::ReadFields makes no progress in a built table"));
    return 0;
}
