/*
 * Shows the active error above a history notebook with the chronology and, where the drive has
 * them, the counters. RequestValues only asks the document for values; a notice for the history
 * pseudo id then leads to OnDocumentNotify, which adds the operating time if still missing and
 * refreshes both lists from what the document holds. The refresh methods collect entries through
 * ErrorHistory and rebuild a list only when needed. The access level read in the constructor
 * decides whether the history may be shown and refreshed. The column list has to be built before
 * the layout, which turns it into list columns.
 */
#include "frames/ErrorStatePanel.h"

#include "app/core/CatalogueTexts.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/windows/MinSizeKept.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "device/DeviceServices.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/events/DrevanEventTypes.h"
#include "device/events/DrevanResultWxEvent.h"
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"
#include "items/values/ControlItemWithEdit.h"

#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(ErrorStatePanel, wxPanel);

wxBEGIN_EVENT_TABLE(ErrorStatePanel, wxPanel)
    EVT_COMMAND(ErrorStatePanel::ID_DOCUMENT_NOTIFY, wxEVT_COMMAND_ENTER, ErrorStatePanel::OnDocumentNotify)
wxEND_EVENT_TABLE()

namespace
{
qzx::ResText HistoryTitle("ErrorStatePanel", "Error History Frame Text", "Error History:");
qzx::ResText TimeHeading("ErrorStatePanel", "error time", "Time");
qzx::ResText NumberHeading("ErrorStatePanel", "error number", "Number");
qzx::ResText MessageHeading("ErrorStatePanel", "error message", "Message");
qzx::ResText CountHeading("ErrorStatePanel", "error count", "Count");
qzx::ResText ChronologyTab("ErrorStatePanel", "tab chronology", "Chronology");
qzx::ResText CountersTab("ErrorStatePanel", "tab counters", "Counters");

// The chronology properties shown as columns, each with the actual value that names it.
struct HistoryColumnSource
{
    const char* key;
    uint32_t actualValueId;
};
const HistoryColumnSource kHistoryColumnSources[] = {
    {"f_soll", 0x6004E},    {"f_mech_filter", 0x60049}, {"u_netz", 0x60060},
    {"u_motor", 0x6004A},   {"i_motor", 0x6004B},       {"igbt_temp", 0x6004C},
    {"innentemp", 0x60066}, {"u_zk", 0x6004D},          {"p_zk", 0x60061},
};

// The active error state, requested first in this order.
const uint32_t kErrorStateIds[] = {0x7008D, 0x70076, 0x70075, ErrorStatePanel::kErrorStateId};

ControlItem* CreateItem(InverterDocument* document, uint32_t id, wxWindow* parent)
{
    return CreateDefaultControlItem(document, id, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                    "ControlItem", PropertyMap());
}
} // namespace

int GetTextWidth(wxWindow* window, const wxString& text)
{
    return window->GetTextExtent(text).x;
}

wxSize GetListMinSize(wxWindow* list, int width, int rows)
{
    // A row, as the heading, is the text with a few pixels of room above and below it.
    const int line = list->GetCharHeight() + 8;
    // The heading counts as one more row. With a character height of 16 a line is 24, so two rows
    // need 3 * 24 = 72 pixels plus the height of the scroll bar.
    return wxSize(width, (rows + 1) * line + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, list));
}

ErrorStatePanel::ErrorStatePanel(wxWindow* parent, InverterDocument* document, const wxString& name)
    : m_document(document)
{
    // The base was default constructed, so the window exists only from here on; children and the
    // background colour have to wait for it.
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name);
    SetBackgroundColour(parent->GetBackgroundColour());
    m_historyAllowed = DeviceServices::Get().GetAccessLevel() >= 2;
    m_historyShown = true;
    Bind(drevanEVT_ERROR_ACK_REPLY, &ErrorStatePanel::OnErrorAckReply, this);
    // Has to run before BuildLayout, which inserts one list column for each entry collected here.
    BuildHistoryColumns();
    BuildLayout();
    for (wxListCtrl* list : {m_chronologyList, m_counterList})
        if (list)
        {
            // Stored widths can be applied only to columns that exist, hence after BuildLayout.
            // Column 0 is then set back to one pixel, whatever was stored for it.
            LoadListColumnWidths(list);
            list->SetColumnWidth(0, 1);
        }
    if (m_document)
        m_document->RegisterListener(this, ID_DOCUMENT_NOTIFY, kHistoryReadId);
    // Fills the lists with what the document holds already, without waiting for the first notice.
    if (m_historyAllowed)
    {
        RefreshChronology();
        RefreshCounters();
    }
}

ErrorStatePanel::~ErrorStatePanel()
{
    // The document may still send notices after this window is gone, so the registration has to
    // end here. The reference is weak and reads as null if the document was destroyed first.
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = nullptr;
    for (wxListCtrl* list : {m_chronologyList, m_counterList})
        if (list)
            SaveListColumnWidths(list);
}

void ErrorStatePanel::SetDocument(InverterDocument* document)
{
    if (m_document)
        m_document->UnregisterListener(this);
    m_document = document;
    if (m_errorItem)
        m_errorItem->SetDocument(document);
}

// Values the document cannot read get no column, and those behind them move up: without the first
// source, f_mech_filter takes list column 4. Column positions therefore follow from the index in
// m_historyColumns, not from the index in the source table. A precision of -1 stands in when the
// document has no "prec" property.
void ErrorStatePanel::BuildHistoryColumns()
{
    if (!m_document)
        return;
    for (const HistoryColumnSource& source : kHistoryColumnSources)
        if (m_document->CanRead(source.actualValueId))
            m_historyColumns.push_back({source.key, m_document->GetDisplayUnit(source.actualValueId),
                                        m_document->GetLong(source.actualValueId, "prec", -1),
                                        m_document->GetLabel(source.actualValueId)});
}

// The list becomes a child of the notebook, so m_notebook has to be created before the first call.
wxListCtrl* ErrorStatePanel::CreateList(int id, const wxString& name)
{
    auto* list = new wxListCtrl(m_notebook, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT,
                                wxDefaultValidator, "listCtrl");
    list->SetName(name);
    return list;
}

void ErrorStatePanel::BuildLayout()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* errorRow = new wxBoxSizer(wxVERTICAL);
    m_errorItem = CreateItem(m_document, kErrorStateId, this);
    if (m_errorItem)
        errorRow->Add(m_errorItem, 1, wxEXPAND, 0);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    auto* titleColumn = new wxBoxSizer(wxVERTICAL);
    // The stretch spacers above and below the title keep it centred in the height of the header
    // row.
    titleColumn->AddStretchSpacer(1);
    titleColumn->Add(new wxStaticText(this, wxID_ANY, HistoryTitle.GetText(), wxDefaultPosition,
                                      wxDefaultSize, 0, "staticText"));
    titleColumn->AddStretchSpacer(1);
    header->Add(titleColumn, 0, wxEXPAND);
    header->AddStretchSpacer(1);
    m_header = header;
    // Holds the height of one row until the operating time is there. It has to be the last item of
    // the header, because ShowOperatingTime replaces whatever stands last.
    header->Add(0, ControlItemWithEdit::RowHeight(this));
    ShowOperatingTime();

    m_notebook =
        new MinSizeKept<wxNotebook>(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    const int numberWidth = GetTextWidth(this, NumberHeading.GetText()) + 30;
    const int width10 = GetTextWidth(this, wxString('M', 10));
    const int width48 = GetTextWidth(this, wxString('M', 48));

    m_chronologyList = CreateList(ID_CHRONOLOGY_LIST, "ErrorHistoryList");
    // Column 0 is a blank strip of one pixel and the values start at column 1. Windows draws the
    // first column of a report list left aligned whatever format is asked for, so the
    // right-aligned values need a later one.
    m_chronologyList->InsertColumn(0, " ", wxLIST_FORMAT_RIGHT, 1);
    m_chronologyList->InsertColumn(1, TimeHeading.GetText(), wxLIST_FORMAT_RIGHT, width10);
    m_chronologyList->InsertColumn(2, NumberHeading.GetText(), wxLIST_FORMAT_RIGHT, numberWidth);
    m_chronologyList->InsertColumn(3, MessageHeading.GetText(), wxLIST_FORMAT_LEFT, width48);
    // The offset of 4 skips the fixed columns and has to match the one in RefreshChronology, which
    // writes the cells by the same index.
    for (size_t i = 0; i < m_historyColumns.size(); ++i)
        m_chronologyList->InsertColumn(static_cast<long>(4 + i), m_historyColumns[i].label,
                                       wxLIST_FORMAT_RIGHT, width10);
    m_notebook->AddPage(m_chronologyList, ChronologyTab.GetText(), false);

    // Without the counter table the tab is left out and m_counterList stays null, which is why the
    // other methods test it.
    if (m_document && m_document->HasObject(ErrorHistory::kCounterTableId))
    {
        m_counterList = CreateList(ID_COUNTER_LIST, "ErrorCounterList");
        m_counterList->InsertColumn(0, " ", wxLIST_FORMAT_RIGHT, 1);
        m_counterList->InsertColumn(1, NumberHeading.GetText(), wxLIST_FORMAT_RIGHT, numberWidth);
        m_counterList->InsertColumn(2, MessageHeading.GetText(), wxLIST_FORMAT_LEFT, width48);
        m_counterList->InsertColumn(3, CountHeading.GetText(), wxLIST_FORMAT_RIGHT, width10);
        m_notebook->AddPage(m_counterList, CountersTab.GetText(), false);
    }
    // The lists scroll: the history part needs room for a few rows only, not for every column.
    const wxSize listMin = GetListMinSize(m_chronologyList, width10 + numberWidth, kListMinRows);
    for (wxListCtrl* list : {m_chronologyList, m_counterList})
        if (list)
            list->SetInitialSize(listMin);
    // At least as large as the toolkit draws the tabs around a list of that size.
    wxSize notebookMin = m_notebook->CalcSizeFromPage(listMin);
    notebookMin.IncTo(GetToolkitMinSize(m_notebook));
    m_notebook->SetMinSize(notebookMin);

    auto* history = new wxBoxSizer(wxVERTICAL);
    history->Add(
        new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
        wxEXPAND);
    history->Add(header, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);
    history->Add(m_notebook, 1, wxEXPAND);
    m_historySizer = history;

    // Height beyond the minimum is shared one to two between the active error and the history.
    sizer->Add(errorRow, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    sizer->Add(history, 2, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->SetSizeHints(this);
    SetSizer(sizer);
    // Needs the sizer to be set already, and replaces the minimum size that SetSizeHints gave the
    // panel.
    KeepRoomForParts();
    Layout();
}

void ErrorStatePanel::ShowOperatingTime()
{
    // Read from the drive only once the history asked for it, the time is added by the notice of
    // that read at the first opening.
    if (m_operatingTime || !m_header)
        return;
    // Null means that the item cannot be made yet; the spacer then stays and the next notice tries
    // again.
    m_operatingTime = CreateItem(m_document, kOperatingTimeId, this);
    if (!m_operatingTime)
        return;
    // With the title, the stretch spacer and the placeholder in the header the count is 3, so
    // index 2 is removed.
    const size_t room = m_header->GetItemCount() - 1;
    m_header->Remove(static_cast<int>(room));
    m_header->Add(m_operatingTime, 0, wxEXPAND, 0); // alignment flags beside wxEXPAND are refused by wx 3.2
    // A new window starts out visible, so it would appear alone while the history is folded away.
    // During BuildLayout the panel has no sizer yet and the check is skipped.
    if (wxSizer* sizer = GetSizer(); sizer && !sizer->IsShown(m_historySizer))
        m_operatingTime->Hide();
    Layout();
}

void ErrorStatePanel::KeepRoomForParts()
{
    // The box sizer asks for room to give every part its share at least as large as its least
    // height; the parts need only their least heights, the shares divide what is left.
    wxSizer* sizer = GetSizer();
    const wxSize least = sizer->GetMinSize();
    // Example with shares 1 and 2 and least heights 50 and 200: the box sizer asks for 3 * max(50,
    // 100) = 300, while the sum taken here is 250. Hidden parts add nothing, so the minimum
    // shrinks when the history is folded away.
    int height = 0;
    for (const wxSizerItem* item : sizer->GetChildren())
        if (item->IsShown())
            height += item->GetMinSizeWithBorder().y;
    SetMinSize(wxSize(least.x, height));
}

void ErrorStatePanel::RequestValues()
{
    if (!m_document)
        return;
    for (uint32_t id : kErrorStateIds)
        m_document->RequestValue(id);
    // These are needed for the history only, so a hidden history saves the traffic for them.
    if (m_historyShown)
    {
        m_document->RequestValue(ErrorHistory::kCounterRequestId);
        m_document->RequestStandardValues();
        m_document->RequestValue(kOperatingTimeId);
    }
    // Goes last, behind the values that its notice makes the panel display, and is asked for even
    // while the history is hidden.
    m_document->RequestValue(kHistoryReadId);
}

void ErrorStatePanel::ShowHistory(bool show)
{
    // The access level wins over the caller, so IsHistoryShown can be false after a call with
    // true.
    m_historyShown = show && m_historyAllowed;
    if (wxSizer* sizer = GetSizer())
    {
        // The recursive flag reaches the windows in the nested sizers, including an operating time
        // item that was hidden when it was added.
        sizer->Show(m_historySizer, m_historyShown, true);
        // The minimum depends on which parts are shown, so it is worked out again after each
        // change.
        KeepRoomForParts();
        sizer->Layout();
    }
}

void ErrorStatePanel::RefreshChronology()
{
    if (!m_chronologyList || !m_document)
        return;
    std::vector<ChronologyEntry> slots;
    // The range includes the last id. Slots the document does not hold are skipped, so
    // CollectChronology may get fewer entries than there are ids, or none.
    for (uint32_t id = ErrorHistory::kFirstChronologyId; id <= ErrorHistory::kLastChronologyId; ++id)
        if (m_document->HasObject(id))
            slots.push_back(
                {m_document->GetULong(id, "value", 0), m_document->GetULong(id, "time_stamp", 0), id});
    std::vector<ChronologyEntry> entries = ErrorHistory::CollectChronology(slots);
    // An unchanged list is left alone, which keeps its selection and scroll position. An empty
    // result has to go on: at the first call the shown entries are empty too, and a plain
    // comparison would leave out the row that says there is no error.
    if (!entries.empty() && entries == m_shownChronology)
        return;
    m_shownChronology = std::move(entries);
    wxListCtrl* list = m_chronologyList;
    list->DeleteAllItems();
    if (m_shownChronology.empty())
    {
        const long item = list->InsertItem(0, wxEmptyString);
        list->SetItem(item, 2, CatalogueTexts::NoError.GetText());
        return;
    }
    long row = 0;
    for (const ChronologyEntry& entry : m_shownChronology)
    {
        const long item = list->InsertItem(row++, " ");
        list->SetItem(item, 1, ErrorHistory::FormatOperatingTime(entry.timeStamp));
        // Shown as signed: a stored 0xFFFFFFFF appears as -1.
        list->SetItem(item, 2, wxString::Format("%d", static_cast<int32_t>(entry.number)));
        list->SetItem(item, 3, GetErrorText(entry.number));
        // The drive values are properties of the chronology object itself. Without that object the
        // row keeps time, number and message, and its remaining cells stay blank.
        if (!m_document->HasObject(entry.nativeId))
            continue;
        for (size_t i = 0; i < m_historyColumns.size(); ++i)
        {
            const HistoryColumn& column = m_historyColumns[i];
            const double value = m_document->GetDouble(entry.nativeId, column.key, 0.0);
            list->SetItem(item, static_cast<long>(4 + i),
                          FormatDouble(value, column.precision, 0, wxEmptyString, column.unit));
        }
    }
}

// Works as RefreshChronology does, down to the row for an empty result, but with the fixed columns
// number, message and count. Does nothing when the drive has no counter table, since there is no
// list then.
void ErrorStatePanel::RefreshCounters()
{
    if (!m_counterList || !m_document)
        return;
    std::vector<CounterEntry> slots;
    for (uint32_t id = ErrorHistory::kFirstCounterId; id <= ErrorHistory::kLastCounterId; ++id)
        if (m_document->HasObject(id))
            slots.push_back({m_document->GetULong(id, "value", 0), m_document->GetULong(id, "count", 0), id});
    std::vector<CounterEntry> entries = ErrorHistory::CollectCounters(slots);
    if (!entries.empty() && entries == m_shownCounters)
        return;
    m_shownCounters = std::move(entries);
    wxListCtrl* list = m_counterList;
    list->DeleteAllItems();
    if (m_shownCounters.empty())
    {
        const long item = list->InsertItem(0, wxEmptyString);
        list->SetItem(item, 1, CatalogueTexts::NoError.GetText());
        return;
    }
    long row = 0;
    for (const CounterEntry& entry : m_shownCounters)
    {
        const long item = list->InsertItem(row++, " ");
        list->SetItem(item, 1, wxString::Format("%d", static_cast<int32_t>(entry.number)));
        list->SetItem(item, 2, GetErrorText(entry.number));
        list->SetItem(item, 3, wxString::Format("%d", static_cast<int32_t>(entry.count)));
    }
}

void ErrorStatePanel::OnDocumentNotify(wxCommandEvent&)
{
    if (!m_document || !m_historyAllowed)
        return;
    // The read that caused this notice may have brought the operating time, so the item is tried
    // again; once it exists the call returns at once.
    ShowOperatingTime();
    RefreshChronology();
    RefreshCounters();
}

void ErrorStatePanel::OnErrorAckReply(DrevanResultWxEvent<ErrorAckReplyTag>& event)
{
    // A result of 0 passes silently; any other value is reported to the user.
    if (event.GetResult() != 0)
        ShowErrorMessage(this, CatalogueTexts::E260.GetText());
}
