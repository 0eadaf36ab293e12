#pragma once
// The Batch Log: the program's console history, error lines in red, kept current while the panel
// is open.
#include "frames/MainPanelWithGradient.h"

class wxListCtrl;

class MainPanelConsole : public MainPanelWithGradient
{
public:
    static constexpr int kColumnWidth = 4096;
    static const wxColour kErrorColour;

    MainPanelConsole() = default;
    MainPanelConsole(wxWindow* parent, const wxString& name);
    ~MainPanelConsole() override;

    void RequestValues() override {}

    // Shows the whole console history again.
    void FillList();
    wxListCtrl* GetList() const { return m_list; }

private:
    // Appends the line as the item at the index, red when it is an error line.
    void InsertLine(long index, const wxString& line, const wxString& errorPrefix);
    void OnConsoleLine(wxCommandEvent& event);

    wxListCtrl* m_list = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MainPanelConsole);
    wxDECLARE_EVENT_TABLE();
};
