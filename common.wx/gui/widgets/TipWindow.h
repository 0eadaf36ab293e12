#pragma once
#include <wx/arrstr.h>
#include <wx/window.h>

class wxDC;
class wxPaintEvent;

namespace qzx
{
// A borderless, disabled window in the system's tool-tip colours that shows a text of one or
// more lines beside a rectangle of its owner, as a child of the owner's top-level window. It
// neither follows the owner nor hides itself: the owner destroys it.
class TipWindow : public wxWindow
{
public:
    // The rectangle is in the owner's client coordinates; the empty one means the whole client area.
    TipWindow(wxWindow* owner, const wxString& text, const wxRect& rect = wxRect(0, 0, 0, 0));

    // Splits the text into lines and gives the window its size.
    void SetText(const wxString& text);

    // Draws the tip as its paint handler does, into a context of its client size.
    void Render(wxDC& dc) const;

    const wxArrayString& GetLines() const { return m_lines; }
    int GetLineHeight() const { return m_lineHeight; }

private:
    void OnPaint(wxPaintEvent& event);

    wxArrayString m_lines;
    int m_lineHeight = 0;

    wxDECLARE_CLASS(TipWindow);
    wxDECLARE_EVENT_TABLE();
};
} // namespace qzx
