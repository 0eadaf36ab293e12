#pragma once
#include <wx/gdicmn.h>

#include <vector>

class wxBoxSizer;
class wxSizer;
class wxSizerItem;
class wxWindow;

namespace qzx
{
// Where the parts of an edit's popup go around its field, which lies at a fixed place over the value
// it edits, so that they show in the popup's window: the OK and Cancel buttons after the field (and
// the unit that follows it), or before it when they do not fit in the window after it; the lines
// under the field's row (an error, the help) below the row, or above it when they do not fit below;
// and the lines reaching left from the field, as far as the window allows, when they do not fit at
// its right. What still does not fit is cut at the window's edge.
class PopupArrangement
{
public:
    // The popup's vertical main sizer (a 5-pixel spacer, the row, the lines, a 5-pixel spacer, the row
    // and the lines with 5-pixel borders left and right, the lines with 5 pixels above each), the
    // horizontal row (the field, the item after it, the OK and Cancel buttons) and the lines' sizers
    // from the row down.
    void Init(wxBoxSizer* main, wxBoxSizer* row, wxWindow* field, wxWindow* ok, wxWindow* cancel,
              const std::vector<wxSizer*>& lines);
    // Arranges the parts for the field's top-left at the target within the room, both in the client
    // coordinates of the popup's window; the caller lays the popup out afterwards.
    void Arrange(const wxPoint& target, const wxRect& room);

    bool AreButtonsBefore() const { return m_buttonsBefore; }
    bool AreLinesAbove() const { return m_linesAbove; }

private:
    void PutButtons(bool before);
    void PutLines(bool above);
    // Where the field lies in the row, its reach left of it aside.
    wxPoint FieldInRow() const;

    wxBoxSizer* m_main = nullptr;
    wxBoxSizer* m_row = nullptr;
    wxWindow* m_field = nullptr;
    wxWindow* m_ok = nullptr;
    wxWindow* m_cancel = nullptr;
    std::vector<wxSizer*> m_lines;
    // The spacer at the row's start by which the popup reaches left of the field.
    wxSizerItem* m_reach = nullptr;
    bool m_buttonsBefore = false;
    bool m_linesAbove = false;
};
} // namespace qzx
