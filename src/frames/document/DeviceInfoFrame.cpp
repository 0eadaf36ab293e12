/*
 * Shows the readable values of a device document as two grids of control items with a line between
 * them. The constructor makes the status bar and the menus, restores the placement and then builds
 * the layout, which requests the values as it adds their items. Later document changes, hit tests
 * and the side-bar command all work on the m_items list filled there.
 */
#include "frames/document/DeviceInfoFrame.h"

#include "app/document/InverterDocument.h"
#include "common.wx/gui/widgets/FrameFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "frames/document/DocumentFrameParts.h"
#include "frames/core/DocumentFrameLayout.h"
#include "frames/core/DocumentFrameTexts.h"
#include "items/ControlItem.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/statusbr.h>

wxIMPLEMENT_CLASS(DeviceInfoFrame, InverterDocViewFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(DeviceInfoFrame, InverterDocViewFrame)
    EVT_CONTEXT_MENU(DeviceInfoFrame::OnContextMenu)
    EVT_MENU(DeviceInfoFrame::ID_ADD_TO_SIDEBAR, DeviceInfoFrame::OnAddToSideBar)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The initialiser runs for its side effect, which enters this class as the maker of view type 2.
const bool s_registered = RegisterDocumentFrame<DeviceInfoFrame>(2, DocumentFrameTexts::DeviceInfoName);
} // namespace

DeviceInfoFrame::DeviceInfoFrame(wxWindow* parent, InverterDocument* document, wxView* view,
                                 const wxString& title, const wxString& name)
    : InverterDocViewFrame(parent, title, document, view, kStyle, name)
{
    SetAppIcon(this);

    SetStatusBar(new wxStatusBar(this, wxID_ANY, wxSTB_SIZEGRIP, "statusBar"));
    m_manualFiles = SetDocumentFrameMenus(this, DocumentFrameTexts::DeviceInfoFile.GetText(), new wxMenu,
                                          ID_MANUALS, ID_FIRST_MANUAL);

    RestoreTopLevelPlacement(this);
    BuildLayout(document);

    if (document)
        document->RequestValue(kOperatingDataId);
}

DeviceInfoFrame::~DeviceInfoFrame()
{
    SaveTopLevelPlacement(this);
}

void DeviceInfoFrame::BuildLayout(InverterDocument* document)
{
    m_panel = CreateFramePanel(this, 0);

    const auto makeGrid = [&](const std::vector<uint32_t>& ids)
    {
        auto* grid = new wxFlexGridSizer(2, 5, 10);
        for (uint32_t id : ids)
        {
            // A skipped id leaves no gap: the next item takes its cell in the two-column grid.
            if (!document || !document->HasObject(id) || !document->CanRead(id))
                continue;
            document->RequestValue(id);
            AddFrameItem(document, id, m_panel, grid, m_items);
        }
        return grid;
    };
    const bool oddFirmware =
        document && document->GetULong(InverterDocument::kOddFirmwareMarkId, "value", 0) != 0;
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(makeGrid(DocumentFrameLayout::DeviceInfoGrid1(oddFirmware)), 0, wxEXPAND | wxALL, 0);
    panelSizer->Add(
        new wxStaticLine(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"),
        0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    panelSizer->Add(makeGrid(DocumentFrameLayout::kDeviceInfoGrid2), 0, wxEXPAND | wxALL, 0);

    m_panel->SetSizer(panelSizer);
    // Fits the frame to its content and makes that the minimum size, so it must follow the filling
    // of both grids. It also replaces a size set before BuildLayout.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void DeviceInfoFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    SetItemsDocument(m_items, document);
}

void DeviceInfoFrame::OnContextMenu(wxContextMenuEvent& event)
{
    // The index found is kept in m_contextItem, where OnAddToSideBar reads it when the menu's
    // command arrives.
    ShowItemContextMenu(this, m_panel, m_items, m_contextItem, event.GetPosition(), false);
}

void DeviceInfoFrame::OnAddToSideBar(wxCommandEvent&)
{
    AddItemToSideBar(this, m_items, m_contextItem);
}
