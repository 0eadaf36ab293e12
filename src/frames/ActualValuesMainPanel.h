#pragma once
// The centre panel of the drive's actual values: two fixed columns, then the document's readable
// actual values in columns of at most 500. When the pane is too small to show them so, the groups
// flow down the columns instead, so that every value shows without scrolling where the pane allows.
#include "frames/MainPanelWithControlItems.h"
#include "frames/core/ColumnFlow.h"

#include <wx/gdicmn.h>

#include <cstddef>
#include <vector>

class wxSizeEvent;

class ActualValuesMainPanel : public MainPanelWithControlItems
{
public:
    static constexpr size_t kIdsPerColumn = 500;

    ActualValuesMainPanel() = default;
    ActualValuesMainPanel(wxWindow* parent, InverterDocument* document, const wxString& name);
    ~ActualValuesMainPanel() override;

    bool NeedsValues() override { return true; }

    // The columns as laid out now.
    const ColumnFlow::Columns& GetColumns() const { return m_columns; }

private:
    // An item with the size it needs, or a gap (no item).
    struct Row
    {
        ControlItem* item = nullptr;
        wxSize size;
    };
    using Rows = std::vector<Row>;

    Rows MakeRows(const std::vector<uint32_t>& ids);
    Rows PieceRows(const ColumnFlow::Piece& piece) const;
    wxSize GroupSize(const Rows& rows) const;
    int RowWidth(const std::vector<ColumnFlow::Piece>& column) const;
    wxSizer* MakeGroup(const Rows& rows, int width);
    wxSize ContentSize(const ColumnFlow::Columns& columns) const;
    ColumnFlow::Columns ChooseColumns(const wxSize& pane) const;
    void Arrange(const ColumnFlow::Columns& columns);
    void OnPaneSize(wxSizeEvent& event);

    std::vector<Rows> m_fixedGroups;
    Rows m_values;
    ColumnFlow::Columns m_columns;
    int m_gap = 0;
    int m_contentTop = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ActualValuesMainPanel);
};
