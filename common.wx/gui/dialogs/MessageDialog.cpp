/*
 * Builds a message box in two forms that share one skeleton: Build makes the sizers, the
 * constructor fills the button row, and Finish adds that row at the bottom, then sizes and places
 * the dialog. A click on a button goes straight to EndWith, which notes in m_ended that the box
 * has its answer. The close box takes a detour: it becomes a wxID_CANCEL command, and the handlers
 * bound for the style word choose the id to end with. AddDetailsList works on a finished dialog,
 * finding its place through the sizers the constructor left behind.
 */
#include "common.wx/gui/dialogs/MessageDialog.h"

#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/DialogCopy.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>

namespace
{
// Ties one bit of the style word to the id the box returns and to its label. The text is held by
// reference and read with GetText as each dialog is built.
struct StockButton
{
    uint32_t bit;
    int id;
    const qzx::ResTextButton& text;
};

// In the order they appear, left to right.
const StockButton& StockButtonAt(size_t i)
{
    namespace st = qzx::StandardTexts;
    static const StockButton buttons[] = {
        {MSG_OK, wxID_OK, st::ButtonOk},
        {MSG_CANCEL, wxID_CANCEL, st::ButtonCancel},
        {MSG_YES, wxID_YES, st::ButtonYes},
        {MSG_NO, wxID_NO, st::ButtonNo},
        {MSG_YES_TO_ALL, wxID_YESTOALL, st::ButtonYestoAll},
        {MSG_NO_TO_ALL, wxID_NOTOALL, st::ButtonNotoAll},
        {MSG_ABORT, wxID_ABORT, st::ButtonAbort},
        {MSG_RETRY, wxID_RETRY, st::ButtonRetry},
        {MSG_IGNORE, wxID_IGNORE, st::ButtonIgnore},
        {MSG_CLOSE, wxID_CLOSE, st::ButtonClose},
    };
    return buttons[i];
}
// Must equal the number of rows in the table: StockButtonAt does not check its index, and a
// smaller count would leave out the last buttons.
constexpr size_t kStockButtonCount = 10;

wxBitmap IconBitmap(uint32_t field)
{
    // The masked field is compared as a whole, so a value other than these four gives a null
    // bitmap.
    switch (field)
    {
    case MSG_ICON_WARNING:
        return wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX);
    case MSG_ICON_ERROR:
        return wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX);
    case MSG_ICON_QUESTION:
        return wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX);
    case MSG_ICON_INFORMATION:
        return wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX);
    default:
        return wxNullBitmap;
    }
}

bool IsSmallScreen()
{
    // The screen types rise with size, so this takes in PDA, tiny and a type not yet determined.
    return wxSystemSettings::GetScreenType() <= wxSYS_SCREEN_PDA;
}

// Lines of the message wrap at this width: some eighty characters, at most half the screen the
// dialog comes on, so that a long sentence reads as a paragraph instead of a line across the screen.
int MessageLineWidth(wxWindow* dialog)
{
    constexpr int kCharacters = 80;
    // The dialog has no final position yet, so the parent tells which screen it will come on.
    wxWindow* over = dialog->GetParent() ? dialog->GetParent() : dialog;
    const int found = wxDisplay::GetFromWindow(over);
    const wxRect screen = wxDisplay(static_cast<unsigned>(found == wxNOT_FOUND ? 0 : found)).GetClientArea();
    // With characters 8 pixels wide the limit is 640; a screen 1920 wide keeps it (half is 960),
    // one 1024 wide lowers it to 512.
    return std::min(kCharacters * dialog->GetCharWidth(), screen.width / 2);
}
} // namespace

namespace qzx
{
// Static because the constructors call it for the base class, before the members exist.
long MessageDialog::WindowStyle(uint32_t style, bool custom, int id2)
{
    long windowStyle = wxCAPTION | wxSYSTEM_MENU;
    // The close box appears only where the style offers a way to cancel: a standard box with just
    // Yes and No has none, one with OK has it.
    const bool closeBox = custom ? ((style & MSG_ESCAPE_MASK) != 0 || id2 == wxID_CANCEL)
                                 : (style & (MSG_OK | MSG_CANCEL | MSG_CLOSE)) != 0;
    if (closeBox)
        windowStyle |= wxCLOSE_BOX;
    if (style & MSG_RESIZABLE)
        windowStyle |= wxRESIZE_BORDER;
    return windowStyle;
}

MessageDialog::MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                             uint32_t style)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, WindowStyle(style, false, 0),
               "dialog"),
      m_copyText(message), m_style(style)
{
    Build(message);
    for (size_t i = 0; i < kStockButtonCount; ++i)
    {
        const StockButton& stock = StockButtonAt(i);
        if (style & stock.bit)
            AddButton(stock.id, stock.text.GetText());
    }
    // With OK alone there is no Cancel button, yet the close box still ends the dialog, with
    // wxID_CANCEL and not wxID_OK.
    if (style & MSG_OK)
        Bind(wxEVT_BUTTON, &MessageDialog::OnCancelEnds, this, wxID_CANCEL);
    if (style & MSG_CANCEL)
        Bind(wxEVT_BUTTON, &MessageDialog::OnCancel, this, wxID_CANCEL);
    if ((style & MSG_NO) && (style & MSG_FOCUS_NO))
    {
        if (wxWindow* no = FindWindow(wxID_NO))
            no->SetFocus();
    }
    if (style & MSG_CLOSE)
    {
        Bind(wxEVT_BUTTON, &MessageDialog::OnCancelEnds, this, wxID_CANCEL);
        // Escape presses the Close button and returns wxID_CLOSE, while the close box goes through
        // OnCancelEnds and returns wxID_CANCEL.
        SetEscapeId(wxID_CLOSE);
    }
    // The window manager's menu cannot take entries here; Copy sits in a context menu.
    BindCopyCommand(this, [this] { return m_copyText; });

    Finish();
}

MessageDialog::MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                             uint32_t style, int id1, const wxString& label1, int id2, const wxString& label2,
                             int id3, const wxString& label3)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, WindowStyle(style, true, id2),
               "dialog"),
      // The custom form copies its message as well; the box has no Copy menu entry.
      m_copyText(message), m_style(style)
{
    BindCopyCommand(
        this, [this] { return m_copyText; }, false);
    Build(message);
    // The first button depends on its label alone. A button left out keeps 0 in m_ids.
    if (!label1.empty())
    {
        AddButton(id1, label1);
        m_ids[0] = id1;
    }
    if (!label2.empty() && id2 != 0)
    {
        AddButton(id2, label2);
        m_ids[1] = id2;
    }
    if (!label3.empty() && id3 != 0)
    {
        AddButton(id3, label3);
        m_ids[2] = id3;
    }
    // If several escape bits are set, the first in this order wins; OnCancel tests them in the
    // same order.
    if (style & MSG_ESCAPE_FIRST)
        SetEscapeId(m_ids[0]);
    else if (style & MSG_ESCAPE_SECOND)
        SetEscapeId(m_ids[1]);
    else if (style & MSG_ESCAPE_THIRD)
        SetEscapeId(m_ids[2]);
    if (style & MSG_ESCAPE_MASK)
        Bind(wxEVT_BUTTON, &MessageDialog::OnCancel, this, wxID_CANCEL);

    Finish();
}

void MessageDialog::Build(const wxString& message)
{
    // The function reads m_copyText when it is called, so details appended later are copied too.
    BindCopyKey(this, this, [this] { return m_copyText; });
    const bool smallScreen = IsSmallScreen();
    m_outer = new wxBoxSizer(wxVERTICAL);
    m_textRow = new wxBoxSizer(wxHORIZONTAL);
    if (const uint32_t field = m_style & MSG_ICON_MASK)
    {
        auto* icon = new wxStaticBitmap(this, wxID_ANY, IconBitmap(field), wxDefaultPosition, wxDefaultSize,
                                        0, "staticBitmap");
        // A small screen gets the icon in a row of its own above the text, which leaves the text
        // the full width.
        if (smallScreen)
            m_outer->Add(icon, 0, wxLEFT | wxRIGHT | wxTOP, 10);
        else
            m_textRow->Add(icon);
    }
    // The leading :: picks the free function; without it the name would find wxDialog's own
    // member.
    m_textRow->Add(::CreateTextSizer(this, message, MessageLineWidth(this)), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    m_outer->Add(m_textRow, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    // Made here so that AddButton can fill it, but added to the outer sizer only in Finish, which
    // keeps it last.
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
}

void MessageDialog::Finish()
{
    Bind(wxEVT_CLOSE_WINDOW, &MessageDialog::OnClose, this);
    m_outer->Add(m_buttonRow, 0, wxALL, 10);
    SetAutoLayout(true);
    SetSizer(m_outer);
    // Fits the dialog to its contents and sets its minimum size, so it has to follow the last
    // sizer and precede the widening and placing.
    m_outer->SetSizeHints(this);
    WidenDialog(this);
    PositionDialogOverParent(this);
    SetAppIcon(this);
}

void MessageDialog::AddButton(int id, const wxString& label)
{
    auto* button =
        new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    m_buttonRow->Add(button, 0, wxALL, 10);
    // The handler does not skip the event, so a click stops here. A custom button with the id
    // wxID_CANCEL therefore returns its own id and does not reach OnCancel, which might choose
    // another.
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { EndWith(id); });
    BindCopyKey(button, this, [this] { return m_copyText; });
}

void MessageDialog::EndWith(int id)
{
    // Set before the dialog ends, so that OnClose does not end it a second time.
    m_ended = true;
    EndDialog(id);
}

void MessageDialog::AddDetailsList(MessageDialog* dialog, const wxArrayString* details)
{
    if (!dialog || !details)
        return;
    // An empty line parts message and details: "Failed" with the rows "a" and "b" copies as
    // "Failed", an empty line, "a", "b".
    dialog->m_copyText += "\n\n";
    auto* list = new wxListCtrl(dialog, wxID_ANY, wxDefaultPosition, wxSize(500, 300), wxLC_REPORT,
                                wxDefaultValidator, "listCtrl");
    list->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT);
    // Wider than the list's 500 pixels, so long texts can be scrolled into view.
    list->SetColumnWidth(0, 1024);
    for (size_t i = 0; i < details->size(); ++i)
    {
        list->InsertItem(static_cast<long>(i), (*details)[i]);
        dialog->m_copyText += (*details)[i] + "\n";
    }
    // Right after the message row (on a small screen the icon row comes first).
    size_t index = 0;
    // Usually the row is item 0 and the list goes in at 1; with an icon row on a small screen they
    // are 1 and 2. The button row moves down by one.
    while (index < dialog->m_outer->GetItemCount() &&
           dialog->m_outer->GetItem(index)->GetSizer() != dialog->m_textRow)
        ++index;
    dialog->m_outer->Insert(index + 1, list, 1, wxEXPAND | wxALL, 10);
    dialog->Layout();
    // Fits the dialog again, since Finish measured it without the list.
    dialog->m_outer->SetSizeHints(dialog);
    // The toolkit would focus the list, which lies above the buttons, and the list keeps Return.
    dialog->FocusButton();
}

void MessageDialog::FocusButton()
{
    wxWindow* button = nullptr;
    if ((m_style & MSG_NO) && (m_style & MSG_FOCUS_NO))
        button = FindWindow(wxID_NO);
    // The typed zero selects GetItem by index; a plain 0 could also mean a null window or sizer
    // pointer.
    if (!button && !m_buttonRow->IsEmpty())
        button = m_buttonRow->GetItem(size_t{0})->GetWindow();
    if (button)
        button->SetFocus();
}

void MessageDialog::CopyMessage()
{
    CopyTextToClipboard(m_copyText);
}

void MessageDialog::OnClose(wxCloseEvent&)
{
    // As the close box of the original system: a cancel command, which the style decides.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(this);
    // Runs the handlers before it returns, so m_ended is up to date in the next test.
    ProcessWindowEvent(cancel);
    // Ends the dialog when no handler did. The toolkit's own button handling may have ended it
    // without setting m_ended; it is then neither modal nor shown.
    if (!m_ended && (IsModal() || IsShown()))
        EndWith(wxID_CANCEL);
}

void MessageDialog::OnCancel(wxCommandEvent&)
{
    // Cancel comes before the escape bits. In a custom box with ids 101 and 102 and
    // MSG_ESCAPE_SECOND, the close box returns 102, as if the second button had been pressed.
    if (m_style & MSG_CANCEL)
        EndWith(wxID_CANCEL);
    else if (m_style & MSG_ESCAPE_FIRST)
        EndWith(m_ids[0]);
    else if (m_style & MSG_ESCAPE_SECOND)
        EndWith(m_ids[1]);
    else if (m_style & MSG_ESCAPE_THIRD)
        EndWith(m_ids[2]);
}

// Serves boxes with OK or Close, whose style may hold neither MSG_CANCEL nor an escape bit;
// OnCancel would then do nothing.
void MessageDialog::OnCancelEnds(wxCommandEvent&)
{
    EndWith(wxID_CANCEL);
}
} // namespace qzx
