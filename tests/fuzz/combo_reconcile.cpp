// The combo box's items reconciled with a value table: whatever the items were, afterwards they are
// the table's texts in number order (ignoring case), each carrying its number.
#include "common.wx/base/formats/ValueTable.h"
#include "common.wx/base/widgets/ComboReconcile.h"
#include "support/ComboItemsModel.h"
#include "support/FuzzEnvironment.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first line holds the items before, separated by "|"; the rest is the value table.
    const wxString input = fuzzsupport::BytesAsUtf8Text(data, size);
    const wxString before = input.BeforeFirst('\n');
    const wxString definition = input.Find('\n') == wxNOT_FOUND ? wxString() : input.AfterFirst('\n');

    std::vector<wxString> texts;
    if (!before.empty())
        for (const wxString& text : wxSplit(before, '|', '\0'))
            texts.push_back(text);
    testsupport::ComboItemsModel items(texts);
    qzx::ReconcileComboItems(items, definition);

    const ValueTable table(definition);
    if (items.GetCount() != table.GetCount())
        fuzzsupport::Fail(
            wxString::Format(wxS("%zu items for %zu entries"), items.GetCount(), table.GetCount()));
    const wxString none;
    for (size_t i = 0; i < table.GetCount(); ++i)
    {
        const int32_t key = table.GetKeyAt(i);
        const auto& item = items.Items()[i];
        if (!item.text.IsSameAs(*table.FindText(key, &none), false) || !item.number || *item.number != key)
            fuzzsupport::Fail(wxString::Format(wxS("item %zu is \"%s\" for entry %d"), i, item.text, key));
    }
    return 0;
}
