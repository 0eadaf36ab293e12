/*
 * Fills a two-column grid with groups of control items, all of it in the constructor. Each group
 * is a vertical sizer that takes the next free cell, so the order of the addGroup calls is the
 * layout. The setpoint and enable pairs join the first group only when the document has those
 * objects.
 */
#include "frames/ControlMainPanel.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"

#include <wx/sizer.h>

#include <cstdint>
#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(ControlMainPanel, MainPanelWithControlItems);

namespace
{
constexpr uint32_t kPCSetpointTypeId = 0x20005;
constexpr uint32_t kPCOnOffTypeId = 0x20007;
// Zero in an id list stands for a blank square of GapSize, so no item can have the id 0 here.
constexpr uint32_t kGap = 0;
} // namespace

ControlMainPanel::ControlMainPanel(wxWindow* parent, InverterDocument* document, const wxString& name)
    : MainPanelWithControlItems(document, parent, name)
{
    wxBoxSizer* frame = BeginFrame(CreateTitleText(CatalogueTexts::ToolControl.GetText()));
    // Cells fill row by row: the five groups take three rows and leave the last cell empty.
    auto* content = new wxFlexGridSizer(2, 0, 0);
    SetContentSizer(content);
    const int gap = GapSize();
    auto addGroup = [&](std::initializer_list<uint32_t> ids) -> wxBoxSizer*
    {
        auto* group = new wxBoxSizer(wxVERTICAL);
        content->Add(group, 0, wxEXPAND | wxALL, 10);
        for (uint32_t id : ids)
            if (id == kGap)
                group->Add(gap, gap);
            else
                AddItem(group, id);
        return group;
    };

    // Kept, because the conditional items below are appended to this group after it has taken its
    // cell.
    wxBoxSizer* first = addGroup({InverterDocument::kRemoteSetpointId});
    if (m_document && m_document->HasObject(InverterDocument::kSetpointId))
    {
        AddItem(first, kPCSetpointTypeId);
        AddItem(first, InverterDocument::kSetpointId);
        first->Add(20, 20);
    }
    if (m_document && m_document->HasObject(InverterDocument::kEnableId))
    {
        AddItem(first, kPCOnOffTypeId);
        AddItem(first, InverterDocument::kEnableId);
    }
    addGroup({0xD000B, 0xD000C, 0xD000D, 0xD000E});
    addGroup({0xD0001, 0xD0002, kGap, 0xD0015});
    addGroup({0xD001F, 0xD0020, 0xD0029, 0xD002A});
    addGroup({InverterDocument::kManualControlOffId});

    frame->Add(content, 0, wxEXPAND | wxLEFT | wxRIGHT, kFrameMargin);
    EndFrame(frame);
}
