#pragma once
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <array>

class wxBoxSizer;

namespace qzx
{
// The program's one message box: icon, message, a row of stock buttons chosen by the
// style word (standard form) or up to three caller-labelled buttons (custom form), and
// an optional details list. It returns the id of the button that ended it. Ctrl+C (and,
// in the standard form, the context menu's Copy) puts the message and details on the
// clipboard.
class MessageDialog : public wxDialog
{
public:
    // Standard form: the buttons of the style word.
    MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style);
    // Custom form: button n exists when its label is not empty (and, for 2 and 3, its id
    // is not 0).
    MessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, uint32_t style, int id1,
                  const wxString& label1, int id2, const wxString& label2, int id3, const wxString& label3);

    // Adds a list control with one row per text between the message and the buttons and
    // appends the texts to the copy text. Nothing without a list.
    static void AddDetailsList(MessageDialog* dialog, const wxArrayString* details);

    // Puts the copy text on the clipboard (nothing when the clipboard cannot be opened).
    void CopyMessage();

    const wxString& GetCopyText() const { return m_copyText; }
    uint32_t GetStyleWord() const { return m_style; }

private:
    static long WindowStyle(uint32_t style, bool custom, int id2);

    // Message row (icon and text) before the buttons, then the button row and the placement.
    void Build(const wxString& message);
    void Finish();
    void AddButton(int id, const wxString& label);
    // Gives the keyboard focus to the button that has it as the box opens: No with MSG_FOCUS_NO,
    // else the first button.
    void FocusButton();
    void EndWith(int id);

    void OnClose(wxCloseEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCancelEnds(wxCommandEvent& event);

    wxString m_copyText;
    uint32_t m_style;
    std::array<int, 3> m_ids{};
    wxBoxSizer* m_outer = nullptr;
    wxBoxSizer* m_textRow = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    bool m_ended = false;
};
} // namespace qzx
