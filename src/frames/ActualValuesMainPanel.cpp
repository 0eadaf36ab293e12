#include "frames/ActualValuesMainPanel.h"

#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "frames/ControlItemError.h"
#include "items/ControlItem.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(ActualValuesMainPanel, MainPanelWithControlItems);

namespace
{
// Marks the place of a gap in a fixed column.
constexpr uint32_t kGap = 0;
// Border around each group of a column.
constexpr int kGroupBorder = 10;

const std::vector<uint32_t> kFirstColumn = {0x30005, 0x30001, 0x30002, 0x30003, 0x30004,  0x3000F,
                                            0x30006, 0x30007, 0x30008, 0x30009, 0x150011, 0x150012,
                                            kGap,    0x80001, 0x80002, 0x80003, 0x80004,  0x80005};
const std::vector<uint32_t> kSecondColumn = {0x30023, 0x90001, 0x90002, 0x90005, 0x90006, kGap, 0x90003};

bool IsErrorList(const ControlItem* item)
{
    return dynamic_cast<const ControlItemError*>(item) != nullptr;
}
} // namespace

ActualValuesMainPanel::ActualValuesMainPanel(wxWindow* parent, InverterDocument* document,
                                             const wxString& name)
    : MainPanelWithControlItems(document, parent, name)
{
    wxBoxSizer* frame = BeginFrame(CreateTitleText(CatalogueTexts::ToolActualValues.GetText()));
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    SetContentSizer(content);
    m_gap = GapSize();
    m_fixedGroups = {MakeRows(kFirstColumn), MakeRows(kSecondColumn)};
    if (m_document)
    {
        const NativeIDList ids = m_document->GetActualValueIds();
        m_values = MakeRows(std::vector<uint32_t>(ids.begin(), ids.end()));
    }
    Arrange(ColumnFlow::SideBySide(m_fixedGroups.size(), m_values.size(), kIdsPerColumn));
    frame->Add(content, 0, wxEXPAND | wxLEFT | wxRIGHT, kFrameMargin);
    EndFrame(frame);
    m_contentTop = frame->GetMinSize().y - content->GetMinSize().y;
    GetPaneWindow()->Bind(wxEVT_SIZE, &ActualValuesMainPanel::OnPaneSize, this);
}

ActualValuesMainPanel::~ActualValuesMainPanel()
{
    if (GetPaneWindow() != this)
        GetPaneWindow()->Unbind(wxEVT_SIZE, &ActualValuesMainPanel::OnPaneSize, this);
}

ActualValuesMainPanel::Rows ActualValuesMainPanel::MakeRows(const std::vector<uint32_t>& ids)
{
    Rows rows;
    wxBoxSizer scratch(wxVERTICAL);
    for (uint32_t id : ids)
    {
        if (id == kGap)
        {
            rows.push_back(Row{nullptr, wxSize(m_gap, m_gap)});
            continue;
        }
        const size_t before = GetItems().size();
        AddItem(&scratch, id);
        if (GetItems().size() > before)
            rows.push_back(Row{GetItems().back(), GetItems().back()->GetEffectiveMinSize()});
    }
    scratch.Clear(false);
    return rows;
}

ActualValuesMainPanel::Rows ActualValuesMainPanel::PieceRows(const ColumnFlow::Piece& piece) const
{
    if (piece.fixedGroup >= 0)
        return m_fixedGroups[static_cast<size_t>(piece.fixedGroup)];
    return Rows(m_values.begin() + static_cast<std::ptrdiff_t>(piece.first),
                m_values.begin() + static_cast<std::ptrdiff_t>(piece.end));
}

// The group with its border: as wide as its widest row, as high as its rows together.
wxSize ActualValuesMainPanel::GroupSize(const Rows& rows) const
{
    wxSize size;
    for (const Row& row : rows)
    {
        size.x = std::max(size.x, row.size.x);
        size.y += row.size.y;
    }
    return size + wxSize(2 * kGroupBorder, 2 * kGroupBorder);
}

// The value rows of a column are as wide as the widest of them: an error list, wider than any row,
// keeps the column's width to itself instead of pulling the rows' values away from their labels.
int ActualValuesMainPanel::RowWidth(const std::vector<ColumnFlow::Piece>& column) const
{
    int width = 0;
    for (const ColumnFlow::Piece& piece : column)
        for (const Row& row : PieceRows(piece))
            if (row.item && !IsErrorList(row.item))
                width = std::max(width, row.size.x);
    return width;
}

wxSizer* ActualValuesMainPanel::MakeGroup(const Rows& rows, int width)
{
    auto* group = new wxBoxSizer(wxVERTICAL);
    for (const Row& row : rows)
    {
        if (!row.item)
            group->Add(row.size.x, row.size.y);
        else if (IsErrorList(row.item))
            group->Add(row.item, 0, wxEXPAND, 0);
        else
        {
            row.item->SetMinSize(wxSize(width, row.size.y));
            group->Add(row.item, 0, 0, 0);
        }
    }
    return group;
}

// The page's content with its margins: the columns side by side, each as wide as its widest group,
// as high as the highest column.
wxSize ActualValuesMainPanel::ContentSize(const ColumnFlow::Columns& columns) const
{
    wxSize size(2 * kFrameMargin, 0);
    for (const std::vector<ColumnFlow::Piece>& column : columns)
    {
        wxSize stack;
        for (const ColumnFlow::Piece& piece : column)
        {
            const wxSize group = GroupSize(PieceRows(piece));
            stack.x = std::max(stack.x, group.x);
            stack.y += group.y;
        }
        size.x += stack.x;
        size.y = std::max(size.y, stack.y);
    }
    return size;
}

// Side by side while that fits the pane. Otherwise the groups flow down the columns when that
// spares the user scrolling: when side by side is too high, or the flow fits the pane's width.
ColumnFlow::Columns ActualValuesMainPanel::ChooseColumns(const wxSize& pane) const
{
    ColumnFlow::Columns side = ColumnFlow::SideBySide(m_fixedGroups.size(), m_values.size(), kIdsPerColumn);
    const wxSize sideSize = ContentSize(side);
    const int height = pane.y - m_contentTop;
    if (sideSize.x <= pane.x && sideSize.y <= height)
        return side;
    // A fixed group of gaps alone (the drive has none of its values) takes no room in the flow.
    std::vector<int> flowing;
    std::vector<int> fixedHeights;
    for (size_t group = 0; group < m_fixedGroups.size(); ++group)
    {
        const Rows& rows = m_fixedGroups[group];
        if (std::none_of(rows.begin(), rows.end(), [](const Row& row) { return row.item != nullptr; }))
            continue;
        flowing.push_back(static_cast<int>(group));
        fixedHeights.push_back(GroupSize(rows).y);
    }
    // Lower than a fixed group, the page scrolls anyway.
    if (!fixedHeights.empty() && height < *std::max_element(fixedHeights.begin(), fixedHeights.end()))
        return side;
    std::vector<int> valueHeights;
    for (const Row& row : m_values)
        valueHeights.push_back(row.size.y);
    ColumnFlow::Columns flow =
        ColumnFlow::FlowDown(fixedHeights, valueHeights, 2 * kGroupBorder, height, kIdsPerColumn);
    for (std::vector<ColumnFlow::Piece>& column : flow)
        for (ColumnFlow::Piece& piece : column)
            if (piece.fixedGroup >= 0)
                piece.fixedGroup = flowing[static_cast<size_t>(piece.fixedGroup)];
    if (sideSize.y > height || ContentSize(flow).x <= pane.x)
        return flow;
    return side;
}

void ActualValuesMainPanel::Arrange(const ColumnFlow::Columns& columns)
{
    wxSizer* content = GetContentSizer();
    content->Clear(false);
    for (const std::vector<ColumnFlow::Piece>& column : columns)
    {
        const int width = RowWidth(column);
        if (column.size() == 1)
        {
            content->Add(MakeGroup(PieceRows(column.front()), width), 0, wxALL, kGroupBorder);
            continue;
        }
        auto* stack = new wxBoxSizer(wxVERTICAL);
        for (const ColumnFlow::Piece& piece : column)
            stack->Add(MakeGroup(PieceRows(piece), width), 0, wxALL, kGroupBorder);
        content->Add(stack, 0, 0, 0);
    }
    m_columns = columns;
}

void ActualValuesMainPanel::OnPaneSize(wxSizeEvent& event)
{
    event.Skip();
    // The pane's whole size: the arrangement chosen for it needs no scroll bars, so it does not
    // change when they come or go.
    const ColumnFlow::Columns columns = ChooseColumns(GetPaneWindow()->GetSize());
    if (columns == m_columns)
        return;
    Arrange(columns);
    RelayoutFrame();
    Refresh();
}
