// Value-table texts ("0:Off,1:On"): parsed, formatted and parsed again; a table read from a text
// and written out must read back as the same table.
#include "common.wx/base/formats/ValueTable.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text up to the first "\n" is a format pattern; the rest the definition.
    const wxString input = fuzzsupport::BytesAsUtf8Text(data, size);
    const wxString pattern = input.BeforeFirst('\n');
    const wxString definition = input.Find('\n') == wxNOT_FOUND ? input : input.AfterFirst('\n');

    ValueTable table(definition);
    table.HasParseError();
    const wxString written = table.ToString();
    ValueTable again(written);
    if (again.HasParseError() || again.ToString() != written)
    {
        fuzzsupport::Fail(wxS("a written table reads back differently:\n") + written + wxS("\n") +
                          again.ToString());
    }

    wxArrayString lines;
    table.FormatAll(lines, pattern);
    for (size_t i = 0; i < table.GetCount(); ++i)
    {
        const int32_t key = table.GetKeyAt(i);
        if (!table.Has(key) || table.IndexOf(key) != i)
        {
            fuzzsupport::Fail(wxString::Format(wxS("key %d at %zu is not found where it is"), key, i));
        }
        table.FormatEntry(key, pattern);
        table.FindText(key, nullptr);
    }
    if (table.GetCount() >= 2)
        table.KeepRange(table.GetKeyAt(1), table.GetKeyAt(table.GetCount() - 1));
    table.Parse(pattern);
    return 0;
}
