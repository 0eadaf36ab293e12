/*
 * Offers the available languages in a single-choice dialog and stores the id of the one picked.
 * The entries are sorted first and their display names are built in the same order, so the index
 * the dialog returns leads back to the entry and its id.
 */
#include "common.wx/gui/dialogs/SelectLanguage.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/StockLabel.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/choicdlg.h>
#include <wx/config.h>

bool SelectLanguage(wxWindow* parent)
{
    wxArrayString entries = ListLanguages("text.csv");
    entries.Sort();
    wxArrayString names;
    // Stays -1 when no entry has the current language's id; the dialog then keeps its own initial
    // selection.
    int selection = -1;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        names.Add(GetLanguageEntryName(entries[i]));
        if (GetLanguageEntryId(entries[i]) == GetLanguageId())
            selection = static_cast<int>(i);
    }
    wxSingleChoiceDialog dialog(parent, qzx::StandardTexts::LanguageSelectMessage.GetText(),
                                qzx::StandardTexts::LanguageSelectTitle.GetText(), names, nullptr,
                                wxCHOICEDLG_STYLE);
    qzx::ApplyStockLabels(&dialog);
    SetAppIcon(&dialog);
    FitChoiceListToToolkit(&dialog);
    PositionDialogOverParent(&dialog);
    EndChoiceOnce(&dialog);
    if (selection >= 0)
        dialog.SetSelection(selection);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const int chosen = dialog.GetSelection();
    if (chosen < 0 || static_cast<size_t>(chosen) >= entries.size())
        return false;

    wxConfigBase* config = qzx::GetAppConfig();
    if (!config)
        return false;
    // Read before SaveLanguageId overwrites it, otherwise the comparison below would find no
    // change. With nothing stored yet the value is empty, so a first choice counts as a change
    // even if it is the language already in use.
    const wxString stored = config->Read("/LanguageId", wxString());
    const wxString id = GetLanguageEntryId(entries[chosen]);
    SaveLanguageId(id);
    return stored != id;
}
