#pragma once
// The actual-values window of a document: the fixed actual values in two columns and the
// document's own actual values in two or three more; for a live drive a refresh tool bar.
#include "app/docview/InverterDocViewFrame.h"

#include <wx/arrstr.h>

#include <vector>

class ControlItem;
class InverterDocument;
class wxBoxSizer;
class wxContextMenuEvent;
class wxPanel;
namespace qzx
{
class StatusBar;
}

class ActualValuesFrame : public InverterDocViewFrame
{
public:
    enum
    {
        ID_ADD_TO_SIDEBAR = 6001,
        ID_REFRESH_TIMER = 6002,
        ID_LISTENER = 6003,
        ID_MANUALS = 6004,
        ID_FIRST_MANUAL = 6005,
    };
    static constexpr long kStyle = 0x20401C00;
    // Pseudo id answered after a refresh's requests.
    static constexpr uint32_t kRefreshDoneId = 0x10004;

    ActualValuesFrame(wxWindow* parent, InverterDocument* document, wxView* view, const wxString& title,
                      const wxString& name);
    ~ActualValuesFrame() override;

    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override;

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    int GetContextItem() const { return m_contextItem; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }
    wxBoxSizer* GetColumnSizer() const { return m_columnSizer; }

private:
    void BuildLayout(InverterDocument* document);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnRefreshTimer(wxCommandEvent& event);
    void OnRefreshDone(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxPanel* m_panel = nullptr;
    std::vector<ControlItem*> m_items;
    int m_contextItem = -1;
    wxBoxSizer* m_columnSizer = nullptr;
    qzx::StatusBar* m_statusBar = nullptr;

    wxDECLARE_CLASS(ActualValuesFrame);
    wxDECLARE_EVENT_TABLE();
};
