/*
 * Lists the program's console output, one line per item, and marks error lines by colour. The
 * constructor fills the list and then registers the panel as a console listener; from then on an
 * event announces new output. The event's own content is not used: the handler compares the list
 * with the full history and either adds the missing tail or fills the list again.
 */
#include "frames/MainPanelConsole.h"

#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/ResText.h"
#include "common.wx/gui/windows/ConsoleListeners.h"
#include "frames/core/ConsoleList.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelConsole, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(MainPanelConsole, MainPanelWithGradient)
    EVT_COMMAND(kConsoleListenerEventId, wxEVT_COMMAND_ENTER, MainPanelConsole::OnConsoleLine)
wxEND_EVENT_TABLE()

const wxColour MainPanelConsole::kErrorColour(255, 0, 0);

namespace
{
qzx::ResText ConsoleTitle("Console", "Title", "Batch Log");
} // namespace

// No document and no scrolled wrapper: the list control scrolls by itself.
MainPanelConsole::MainPanelConsole(wxWindow* parent, const wxString& name)
    : MainPanelWithGradient(nullptr, parent, false, name)
{
    wxBoxSizer* frame = BeginFrame(CreateTitleText(ConsoleTitle.GetText()));
    m_list = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT, wxDefaultValidator,
                            "listCtrl");
    m_list->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT);
    m_list->SetColumnWidth(0, kColumnWidth);
    frame->Add(m_list, 1, wxEXPAND | wxALL, kFrameMargin);
    EndFrame(frame);
    FillList();
    // Comes last, so an announced line finds the list created and filled.
    AddConsoleListener(this);
}

MainPanelConsole::~MainPanelConsole()
{
    // Without this the console would go on notifying a destroyed window.
    RemoveConsoleListener(this);
}

void MainPanelConsole::InsertLine(long index, const wxString& line, const wxString& errorPrefix)
{
    const long item = m_list->InsertItem(index, line);
    if (ConsoleList::IsErrorLine(line, errorPrefix))
        m_list->SetItemTextColour(item, kErrorColour);
}

void MainPanelConsole::FillList()
{
    // Frozen until the end, so a long history is not redrawn line by line.
    m_list->Freeze();
    m_list->DeleteAllItems();
    const wxArrayString& lines = GetConsoleLines();
    const wxString prefix = GetConsoleErrorPrefix();
    for (size_t i = 0; i < lines.size(); ++i)
        InsertLine(static_cast<long>(i), lines[i], prefix);
    m_list->Thaw();
}

void MainPanelConsole::OnConsoleLine(wxCommandEvent&)
{
    if (!m_list)
        return;
    const wxArrayString& lines = GetConsoleLines();
    const size_t count = static_cast<size_t>(m_list->GetItemCount());
    // With fewer than two items there are no separate first and last lines to compare, so the list
    // is filled anew.
    const bool append =
        count >= 2 && ConsoleList::CanAppend(count, m_list->GetItemText(0),
                                             m_list->GetItemText(static_cast<long>(count - 1)), lines);
    if (!append)
    {
        FillList();
        return;
    }
    const wxString prefix = GetConsoleErrorPrefix();
    for (size_t i = count; i < lines.size(); ++i)
        InsertLine(static_cast<long>(i), lines[i], prefix);
}
