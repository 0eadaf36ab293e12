#include "frames/ActualValuesMainPanel.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "frames/ControlItemError.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cstdint>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(ActualValuesMainPanel, MainPanelWithControlItems);

namespace
{
// Marks the place of a gap in a fixed column.
constexpr uint32_t kGap = 0;

const std::vector<uint32_t> kFirstColumn = {0x30005, 0x30001, 0x30002, 0x30003, 0x30004,  0x3000F,
                                            0x30006, 0x30007, 0x30008, 0x30009, 0x150011, 0x150012,
                                            kGap,    0x80001, 0x80002, 0x80003, 0x80004,  0x80005};
const std::vector<uint32_t> kSecondColumn = {0x30023, 0x90001, 0x90002, 0x90005, 0x90006, kGap, 0x90003};

// The value rows of a column are as wide as the widest row: an error list, wider than any row,
// keeps the column's width to itself instead of pulling the rows' values away from their labels.
void KeepRowsToTheirWidth(wxSizer* column)
{
    std::vector<wxSizerItem*> rows;
    int width = 0;
    for (wxSizerItem* entry : column->GetChildren())
    {
        wxWindow* window = entry->GetWindow();
        if (!window || dynamic_cast<ControlItemError*>(window))
            continue;
        rows.push_back(entry);
        width = std::max(width, window->GetBestSize().x);
    }
    for (wxSizerItem* row : rows)
    {
        row->SetFlag(row->GetFlag() & ~wxEXPAND);
        wxWindow* window = row->GetWindow();
        window->SetMinSize(wxSize(width, window->GetMinSize().y));
    }
}
} // namespace

ActualValuesMainPanel::ActualValuesMainPanel(wxWindow* parent, InverterDocument* document,
                                             const wxString& name)
    : MainPanelWithControlItems(document, parent, name)
{
    wxBoxSizer* frame = BeginFrame(CreateTitleText(CatalogueTexts::ToolActualValues.GetText()));
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    SetContentSizer(content);
    const int gap = GapSize();
    auto addColumn = [&]() -> wxBoxSizer*
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        content->Add(column, 0, wxALL, 10);
        return column;
    };
    for (const auto* ids : {&kFirstColumn, &kSecondColumn})
    {
        wxBoxSizer* column = addColumn();
        for (uint32_t id : *ids)
            if (id == kGap)
                column->Add(gap, gap);
            else
                AddItem(column, id);
        KeepRowsToTheirWidth(column);
    }
    if (m_document)
    {
        const NativeIDList ids = m_document->GetActualValueIds();
        for (size_t first = 0; first < ids.size(); first += kIdsPerColumn)
        {
            wxBoxSizer* column = addColumn();
            const size_t end = std::min(ids.size(), first + kIdsPerColumn);
            for (size_t i = first; i < end; ++i)
                AddItem(column, ids[i]);
            KeepRowsToTheirWidth(column);
        }
    }
    frame->Add(content, 0, wxEXPAND | wxLEFT | wxRIGHT, kFrameMargin);
    EndFrame(frame);
}
