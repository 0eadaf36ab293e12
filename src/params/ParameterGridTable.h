#pragma once
// The parameter grid's virtual table: it stores no cell; every text is computed by the grid when
// a cell is drawn or read. Edits never come through the table (the editors use the gateway).
#include <wx/grid.h>

#include <vector>

class ParameterGrid;

class ParameterGridTable : public wxGridTableBase
{
public:
    explicit ParameterGridTable(ParameterGrid* grid) : m_grid(grid) {}

    int GetNumberRows() override { return m_rows; }
    int GetNumberCols() override { return static_cast<int>(m_labels.size()); }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override;

    void Clear() override {}
    bool AppendRows(size_t count) override;
    bool DeleteRows(size_t position, size_t count) override;
    bool AppendCols(size_t count) override;
    bool DeleteCols(size_t position, size_t count) override;
    void SetColLabelValue(int col, const wxString& label) override;
    wxString GetColLabelValue(int col) override;
    wxString GetRowLabelValue(int) override { return wxString(); }

private:
    void Notify(int message, int position, int count);

    ParameterGrid* m_grid;
    int m_rows = 0;
    std::vector<wxString> m_labels;
};
