/*
 * Hosts a schematic panel in a dialog sized to the schematic's page. Commands with one argument
 * open a parameter group or a further schematic as a nested modal dialog on the same document, so
 * schematics can open one another to any depth. Context menu events are caught on the panel, and
 * the item they hit is held by a weak reference until the menu's command arrives.
 */
#include "items/schematic/SchematicDialog.h"

#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "items/core/SchematicScale.h"
#include "items/ControlItem.h"
#include "items/schematic/AddToSidebarMenu.h"
#include "items/schematic/ParameterDialog.h"
#include "items/schematic/SchematicMainPanel.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/filename.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(SchematicDialog, wxDialog);

namespace
{
constexpr int kWidth = 850;
constexpr int kHeight = 600;
} // namespace

SchematicDialog::SchematicDialog(InverterDocument* document, const wxString& fileName, wxWindow* parent,
                                 wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name), m_document(document)
{
    SetAppIcon(this);
    // Comes before the title and the size, because loading the schematic sets the panel's name and
    // its page size, and both are read below.
    CreatePanel(fileName);
    // Replaces only wx's default name; a name given by the caller, such as "frame" for nested
    // schematics, stays.
    if (GetName() == wxDialogNameStr)
        SetName("Schematic");
    if (title.empty())
    {
        const wxString documentName = m_document ? m_document->GetUserReadableName() : wxString();
        SetTitle(documentName + " - " + m_panel->GetName() + " : " + wxTheApp->GetAppName());
    }
    FitToPage();
    // Over the window that opened it, unless it has a place of its own.
    PositionDialogOverParent(this);
    KeepInWorkArea(this);
    RestoreTopLevelPlacement(this);
    KeepPlaceAtFirstShow(this);
    CloseOnEscape(this);
    Bind(qzxEVT_COMMAND, &SchematicDialog::OnCommand, this);
    // Ahead of the panel's own handler, which takes every context menu over a schematic.
    m_panel->Bind(wxEVT_CONTEXT_MENU, &SchematicDialog::OnContextMenu, this);
    Bind(wxEVT_MENU, &SchematicDialog::OnAddToSidebar, this, ID_ADD_TO_SIDEBAR);
}

SchematicDialog::~SchematicDialog()
{
    SaveTopLevelPlacement(this);
}

void SchematicDialog::CreatePanel(const wxString& fileName)
{
    // A name is looked up in the folder "schematics"; an absolute path is taken as it is.
    const wxFileName file =
        wxFileName(fileName).IsAbsolute() ? wxFileName(fileName) : wxFileName("schematics/" + fileName);
    m_panel = new SchematicMainPanel(file, m_document, this, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The panel sits inside a scrolled window of its own, and that outer window is the dialog's
    // direct child. Adding the panel itself would put a grandchild into the sizer.
    sizer->Add(m_panel->GetPaneWindow(), 1, wxEXPAND);
    SetSizer(sizer);
    m_panel->SetFocus();
}

void SchematicDialog::FitToPage()
{
    const wxSize page = m_panel->GetPageSize();
    // The page size is 0 x 0 if no picture was loaded.
    if (page.x <= 0 || page.y <= 0)
    {
        SetSize(kWidth, kHeight);
        return;
    }
    // Sets the client area and not the outer size, so the title bar and borders do not eat into
    // the page and its margin.
    SetClientSize(page + wxSize(SchematicScale::kMargin, SchematicScale::kMargin));
    FitWidthToTitle(this);
}

void SchematicDialog::OnContextMenu(wxContextMenuEvent& event)
{
    // A menu opened by the keyboard may carry no position; the mouse position then chooses the
    // item.
    const wxPoint point =
        event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
    ControlItem* item = m_panel->FindItemAtScreen(point);
    if (!item || SidebarIdOf(*item) == 0)
    {
        // Passes the event on to the panel's own handler, which consumes it without a menu.
        event.Skip();
        return;
    }
    m_menuItem = item;
    ShowAddToSidebarMenu(this, ID_ADD_TO_SIDEBAR);
}

void SchematicDialog::OnAddToSidebar(wxCommandEvent&)
{
    // The weak reference turns null if the item was destroyed after the menu opened, for example
    // by a reload of the schematic.
    if (m_menuItem)
        PostAddToSidebar(this, *m_menuItem);
}

// Commands with another argument count or another name are ignored. "parameter" takes its argument
// as a group number, "schematic" takes it as a file name.
void SchematicDialog::OnCommand(qzxCommandEvent& event)
{
    const CommandString command = event.GetCommandString();
    if (command.GetArgumentCount() != 1)
        return;
    if (command.GetName() == "parameter")
    {
        // The dialog can live on the stack because ShowModal() returns only after it is closed.
        ParameterDialog dialog(wxString(), this, m_document, command.GetIntArgument(), "frame");
        dialog.ShowModal();
    }
    else if (command.GetName() == "schematic")
    {
        SchematicDialog dialog(m_document, command.GetArgument(0), this, wxID_ANY, wxString(),
                               wxDefaultPosition, wxDefaultSize, kNestedStyle, "frame");
        dialog.ShowModal();
    }
}
