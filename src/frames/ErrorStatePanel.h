#pragma once
// A drive's error state: the active errors on top, below them the error history in a notebook
// with the chronology of the last error events and, when the drive has one, the error counters.
#include "frames/core/ErrorHistory.h"

#include <wx/panel.h>
#include <wx/weakref.h>

#include <cstdint>
#include <vector>

class ControlItem;
class InverterDocument;
class wxListCtrl;
class wxNotebook;
class wxSizer;
template <class Tag>
class DrevanResultWxEvent;
struct ErrorAckReplyTag;

// Width of the text in the window's font.
int GetTextWidth(wxWindow* window, const wxString& text);
// The least size of a report list that still shows its heading and the rows above a horizontal
// scroll bar, in the list's font.
wxSize GetListMinSize(wxWindow* list, int width, int rows);

class ErrorStatePanel : public wxPanel
{
public:
    static constexpr int ID_DOCUMENT_NOTIFY = 6008;
    static constexpr int ID_NOTEBOOK = 6003;
    static constexpr int ID_CHRONOLOGY_LIST = 6001;
    static constexpr int ID_COUNTER_LIST = 6002;
    static constexpr uint32_t kErrorStateId = 0x70077;
    static constexpr uint32_t kOperatingTimeId = 0x40001;
    static constexpr uint32_t kHistoryReadId = 0x10003;
    // Rows each history list keeps room for, however small its window.
    static constexpr int kListMinRows = 2;

    // A history column: a property of the chronology objects shown like an actual value.
    struct HistoryColumn
    {
        wxString key;
        wxString unit;
        int32_t precision = -1;
        wxString label;
    };

    ErrorStatePanel() = default;
    ErrorStatePanel(wxWindow* parent, InverterDocument* document, const wxString& name);
    ~ErrorStatePanel() override;

    // Drops the registration with the previous document and keeps the new one; registers nothing.
    virtual void SetDocument(InverterDocument* document);
    // Queues the active error state and, while the history is shown, the history objects, then
    // the history pseudo id whose answer refreshes the lists.
    void RequestValues();
    // Shows the history part only when the access level allows it.
    void ShowHistory(bool show);

    void RefreshChronology();
    void RefreshCounters();

    InverterDocument* GetDocument() const { return m_document; }
    bool IsHistoryShown() const { return m_historyShown; }
    bool IsHistoryAllowed() const { return m_historyAllowed; }
    ControlItem* GetErrorItem() const { return m_errorItem; }
    wxListCtrl* GetChronologyList() const { return m_chronologyList; }
    wxListCtrl* GetCounterList() const { return m_counterList; }
    wxNotebook* GetNotebook() const { return m_notebook; }
    const std::vector<HistoryColumn>& GetHistoryColumns() const { return m_historyColumns; }

private:
    void BuildHistoryColumns();
    void BuildLayout();
    // The panel's least size: the shown parts, each at its least height.
    void KeepRoomForParts();
    // The drive's operating time in the history's header, once the document holds it; until then
    // its row's room is kept, so that the panel needs as much room before as after.
    void ShowOperatingTime();
    wxListCtrl* CreateList(int id, const wxString& name);
    void OnDocumentNotify(wxCommandEvent& event);
    void OnErrorAckReply(DrevanResultWxEvent<ErrorAckReplyTag>& event);

    wxWeakRef<InverterDocument> m_document;
    ControlItem* m_errorItem = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxListCtrl* m_chronologyList = nullptr;
    wxListCtrl* m_counterList = nullptr;
    wxSizer* m_historySizer = nullptr;
    wxSizer* m_header = nullptr;
    ControlItem* m_operatingTime = nullptr;
    bool m_historyAllowed = false;
    bool m_historyShown = true;
    std::vector<ChronologyEntry> m_shownChronology;
    std::vector<CounterEntry> m_shownCounters;
    std::vector<HistoryColumn> m_historyColumns;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ErrorStatePanel);
    wxDECLARE_EVENT_TABLE();
};
