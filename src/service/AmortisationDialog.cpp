/*
 * Lets the user pick a load, a machine and a power, and opens the matching simulator file. The
 * edition's choices go into m_lists, which holds the entries and selections; the combo boxes only
 * mirror it and are refilled after a load or machine is picked. OK passes the matching items to
 * Apply, which notes the parameter files, installs a hook and has the document manager open the
 * file. The hook calls back into PrepareDocument during opening, and the side bar commands follow
 * once the document exists.
 */
#include "service/AmortisationDialog.h"

#include "app/docview/DrevanDocument.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/CommandTexts.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/DocumentLauncher.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "service/AmortisationCustomInit.h"
#include "service/core/AmortisationEdition.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const wxString kTextKind = wxS("Text");
const wxString kTextContext = wxS("AOpenDlg");
const wxString kCustomParameterFile = wxS("customparameter.xml");

wxString DialogText(const char* key)
{
    return LookupResText(kTextKind, kTextContext, key);
}

// Clearing also drops the selection, so it is set again at the end; an index past the entries
// means none. Changing a combo box from code sends no selection event in wxWidgets, so the
// selection handlers can call this without calling themselves again.
void Refill(wxComboBox* list, const std::vector<wxString>& entries, size_t selection)
{
    list->Clear();
    for (const wxString& entry : entries)
        list->Append(entry);
    if (selection < entries.size())
        list->SetSelection(static_cast<int>(selection));
}
} // namespace

const wxString AmortisationDialog::kSchematicFile = wxS("schematics/amortisation.xml");
const wxString AmortisationDialog::kSideBarName = wxS("AmortisationSidebar");
// The commands for these ids are posted in this order.
const uint32_t AmortisationDialog::kSideBarIds[8] = {0xD005B,  0x110006, 0x110007, 0x110001,
                                                     0x110002, 0x110003, 0x110004, 0x110034};

// clang-format off
wxBEGIN_EVENT_TABLE(AmortisationDialog, wxDialog)
    EVT_BUTTON(wxID_HELP, AmortisationDialog::OnHelp)
    EVT_BUTTON(wxID_OK, AmortisationDialog::OnOk)
    EVT_COMBOBOX(AmortisationDialog::ID_LOAD_LIST, AmortisationDialog::OnLoadSelected)
    EVT_COMBOBOX(AmortisationDialog::ID_MACHINE_LIST, AmortisationDialog::OnMachineSelected)
    EVT_COMBOBOX(AmortisationDialog::ID_POWER_LIST, AmortisationDialog::OnPowerSelected)
wxEND_EVENT_TABLE()
// clang-format on

AmortisationDialog::AmortisationDialog(wxWindow* parent, const wxString& title, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN,
               name)
{
    // The lists have to exist before LoadChoices fills them. Loading comes last, so a message
    // about a failed load appears over a finished and placed dialog.
    BuildLayout();
    SetTitle(DialogText("title"));
    SetAppIcon(this);
    FitWidthToTitle(this);
    PositionDialogOverParent(this);
    LoadChoices();
}

void AmortisationDialog::BuildLayout()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The arguments are two columns, a vertical gap of 2 and no horizontal gap. Only the second
    // column, with the lists, takes up extra width.
    auto* grid = new wxFlexGridSizer(2, 2, 0);
    grid->SetFlexibleDirection(wxHORIZONTAL);
    grid->AddGrowableCol(1);
    const auto addRow = [this, grid](const char* key, int id)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, DialogText(key), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText"),
                  0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 10);
        auto* list = new wxComboBox(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    wxCB_READONLY, wxDefaultValidator, "comboBox");
        grid->Add(list, 0, wxEXPAND | wxALL, 10);
        return list;
    };
    m_loadList = addRow("load", ID_LOAD_LIST);
    m_machineList = addRow("machine", ID_MACHINE_LIST);
    m_powerList = addRow("power", ID_POWER_LIST);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_HELP, qzx::StandardTexts::MenuHelp.GetText()), 0, wxALL, 10);
    auto* ok = new wxButton(this, wxID_OK, qzx::StandardTexts::ButtonOk.GetText());
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, qzx::StandardTexts::ButtonCancel.GetText()), 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(top);
    // Sets the minimum size from the layout; the maximum size below takes its height from it.
    top->SetSizeHints(this);
    // Only wider, never taller.
    SetMaxSize(wxSize(1000, GetMinSize().GetHeight()));
    ReturnOnListsPressesDefault(this);
}

void AmortisationDialog::LoadChoices()
{
    AmortisationChoices choices;
    wxString error;
    // A failed load is reported but does not stop the dialog: the lists then show whatever items
    // the object holds.
    if (!choices.Load(GetEditionFilePath("choices.xml"), &error))
        ShowErrorMessage(this, error, MSG_ICON_ERROR | MSG_CLOSE);
    m_lists.SetItems(choices.GetItems());
    ShowLists();
}

void AmortisationDialog::ShowLists()
{
    Refill(m_loadList, m_lists.GetLoads(), m_lists.GetLoadSelection());
    Refill(m_machineList, m_lists.GetMachines(), m_lists.GetMachineSelection());
    Refill(m_powerList, m_lists.GetPowers(), m_lists.GetPowerSelection());
}

void AmortisationDialog::OnLoadSelected(wxCommandEvent&)
{
    const int selection = m_loadList->GetSelection();
    // The index is valid for m_lists because the box was filled from it in the same order. All
    // three boxes are refilled afterwards, as the new load can change the machines and powers on
    // offer.
    if (selection != wxNOT_FOUND)
        m_lists.SelectLoad(static_cast<size_t>(selection));
    ShowLists();
}

void AmortisationDialog::OnMachineSelected(wxCommandEvent&)
{
    const int selection = m_machineList->GetSelection();
    if (selection != wxNOT_FOUND)
        m_lists.SelectMachine(static_cast<size_t>(selection));
    ShowLists();
}

void AmortisationDialog::OnPowerSelected(wxCommandEvent&)
{
    const int selection = m_powerList->GetSelection();
    // Unlike the other two handlers, this one only records the choice and refills no list.
    if (selection != wxNOT_FOUND)
        m_lists.SelectPower(static_cast<size_t>(selection));
}

void AmortisationDialog::OnOk(wxCommandEvent&)
{
    // Items with the same three texts cannot be told apart: the first that opens is taken.
    for (const AmortisationChoice& item : m_lists.FindSelected())
        if (Apply(item))
        {
            EndModal(wxID_OK);
            return;
        }
}

void AmortisationDialog::OnHelp(wxCommandEvent&)
{
    // An empty path means that no help page was found for the language, and the button then does
    // nothing.
    const wxString page = FindEditionHelpPage(GetLanguageId());
    if (!page.empty())
        qzx::LaunchUrl("file://" + page);
}

bool AmortisationDialog::CheckEditionFile(const wxString& name)
{
    // An empty name stands for a file the item does not use, which is no error. Apply tests for an
    // empty simulator file itself, since that one is required.
    if (name.empty())
        return true;
    const wxString path = GetEditionFilePath(name);
    if (wxFileName::FileExists(path))
        return true;
    ShowErrorMessage(this, CatalogueTexts::E1003.Format1(path), MSG_ICON_ERROR | MSG_CLOSE);
    return false;
}

bool AmortisationDialog::Apply(const AmortisationChoice& item)
{
    // Cleared first, so that a failed attempt does not leave the document of an earlier one
    // behind.
    m_openedDocument = nullptr;
    if (item.file.empty() || !CheckEditionFile(item.file))
        return false;
    // The parameter files are optional: a missing one is reported, its name is stored empty and
    // PrepareDocument passes over it. All three names must be set before CreateDocument, because
    // the hook reads them while the file opens.
    m_customParameterFile = CheckEditionFile(kCustomParameterFile) ? kCustomParameterFile : wxString();
    m_machineParameterFile = CheckEditionFile(item.machineParameter) ? item.machineParameter : wxString();
    m_loadParameterFile = CheckEditionFile(item.loadParameter) ? item.loadParameter : wxString();

    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return false;
    AmortisationCustomInit init(this);
    // The hook lives on this function's stack and is registered globally, so it is set right
    // before the one call that needs it.
    DrevanDocument::SetProcessor(&init);
    // The silent flag makes the manager open the given path without asking for a file.
    wxDocument* opened = manager->CreateDocument(GetEditionFilePath(item.file), wxDOC_SILENT);
    // Only a simulator file takes the hook: it must not outlive this call.
    if (DrevanDocument::GetProcessor() == &init)
        DrevanDocument::SetProcessor(nullptr);
    if (!opened)
        return false;
    // Another kind of document also counts as opened, but m_openedDocument stays null and no side
    // bar commands are sent.
    if (auto* document = dynamic_cast<InverterDocument*>(opened))
    {
        m_openedDocument = document;
        PostSideBarCommands(*document);
    }
    return true;
}

void AmortisationDialog::PostSideBarCommands(InverterDocument& document)
{
    wxView* view = document.GetFirstView();
    wxWindow* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return;
    // Posted events are queued and handled later, in the order of posting, so the side bar's name
    // arrives before its entries.
    wxPostEvent(frame, qzxCommandEvent(FormatCommandString(CommandNames::kSetSideBarName, kSideBarName)));
    for (uint32_t id : kSideBarIds)
        wxPostEvent(frame,
                    qzxCommandEvent(FormatCommandInt(CommandNames::kAddToSideBar, static_cast<int>(id))));
}

void AmortisationDialog::PrepareDocument(InverterDocument& document)
{
    // Runs inside Apply's CreateDocument call, through the hook. The schematic is set first, then
    // the custom, machine and load parameters are loaded in that order.
    document.SetSchematicFileName(kSchematicFile);
    for (const wxString& name : {m_customParameterFile, m_machineParameterFile, m_loadParameterFile})
        if (!name.empty())
            document.LoadCustomParameters(this, GetEditionFilePath(name));
    // The edition's formulas read the objects just loaded; their first results are no user changes.
    document.CompileFormulas();
    document.GetParameters().ClearModifiedByIds(nullptr);
}
