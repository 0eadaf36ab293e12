#include "common.wx/gui/controls/PopupArrangement.h"

#include <wx/sizer.h>
#include <wx/window.h>

#include <algorithm>

namespace qzx
{
namespace
{
// The popup's margin around its parts, and the room between the buttons and a field after them.
constexpr int kMargin = 5;
constexpr int kGap = 5;

int IndexOf(wxSizer* sizer, const wxSizerItem* item)
{
    int index = 0;
    for (const wxSizerItem* child : sizer->GetChildren())
    {
        if (child == item)
            return index;
        ++index;
    }
    return -1;
}

int WidthOf(const wxSizerItem* item)
{
    return item && item->IsShown() ? item->GetMinSizeWithBorder().x : 0;
}
} // namespace

void PopupArrangement::Init(wxBoxSizer* main, wxBoxSizer* row, wxWindow* field, wxWindow* ok,
                            wxWindow* cancel, const std::vector<wxSizer*>& lines)
{
    m_main = main;
    m_row = row;
    m_field = field;
    m_ok = ok;
    m_cancel = cancel;
    m_lines = lines;
    m_reach = row->Insert(0, 0, 0);
}

wxPoint PopupArrangement::FieldInRow() const
{
    wxPoint at;
    for (const wxSizerItem* item : m_row->GetChildren())
    {
        if (item->GetWindow() == m_field)
        {
            at.x += item->GetFlag() & wxLEFT ? item->GetBorder() : 0;
            at.y += item->GetFlag() & wxTOP ? item->GetBorder() : 0;
            return at;
        }
        if (item != m_reach)
            at.x += WidthOf(item);
    }
    return at;
}

void PopupArrangement::PutButtons(bool before)
{
    if (before == m_buttonsBefore)
        return;
    m_buttonsBefore = before;
    m_row->Detach(m_ok);
    m_row->Detach(m_cancel);
    if (before)
    {
        // After the reach: the buttons, a gap, the field.
        m_row->Insert(1, m_ok);
        m_row->Insert(2, m_cancel);
        m_row->Insert(3, kGap, kGap);
    }
    else
    {
        m_row->Remove(1);
        m_row->Add(m_ok);
        m_row->Add(m_cancel);
    }
}

void PopupArrangement::PutLines(bool above)
{
    if (above == m_linesAbove)
        return;
    m_linesAbove = above;
    for (wxSizer* line : m_lines)
        m_main->Detach(line);
    // Each line keeps 5 pixels towards the row: under it above each line, above it under each.
    const int flags = wxEXPAND | wxLEFT | wxRIGHT | (above ? wxBOTTOM : wxTOP);
    int index = IndexOf(m_main, m_main->GetItem(m_row));
    if (above)
        for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line)
            m_main->Insert(static_cast<size_t>(index++), *line, 0, flags, kMargin);
    else
        for (wxSizer* line : m_lines)
            m_main->Insert(static_cast<size_t>(++index), line, 0, flags, kMargin);
}

void PopupArrangement::Arrange(const wxPoint& target, const wxRect& room)
{
    if (!m_main || room.IsEmpty())
        return;
    m_reach->SetMinSize(0, 0);
    const int right = room.GetRight() + 1;
    const int bottom = room.GetBottom() + 1;

    // The buttons after the field (and the unit), else before it where they fit there.
    const wxSizerItem* fieldItem = m_row->GetItem(m_field);
    const int buttons = WidthOf(m_row->GetItem(m_ok)) + WidthOf(m_row->GetItem(m_cancel));
    const int leftBorder = fieldItem && (fieldItem->GetFlag() & wxLEFT) ? fieldItem->GetBorder() : 0;
    // From the field's left edge to the row's end with the buttons after it.
    const int fieldToEnd = m_row->GetMinSize().x - (m_buttonsBefore ? kGap : 0) - leftBorder;
    const bool before = target.x + fieldToEnd + kMargin > right &&
                        target.x - kMargin - (buttons + kGap + leftBorder) >= room.x;
    PutButtons(before);
    const wxPoint field = FieldInRow();
    const int width = m_row->GetMinSize().x;
    const int height = m_row->GetMinSize().y;

    // The lines below the row, else above it where they fit there.
    int linesWidth = 0;
    int linesHeight = 0;
    for (wxSizer* line : m_lines)
        if (const wxSizerItem* item = m_main->GetItem(line); item && item->IsShown())
        {
            const wxSize size = line->GetMinSize();
            linesWidth = std::max(linesWidth, size.x);
            linesHeight += size.y + kMargin;
        }
    const int top = target.y - field.y - kMargin;
    PutLines(linesHeight > 0 && top + kMargin + height + linesHeight + kMargin > bottom &&
             target.y - field.y - linesHeight - kMargin >= room.y);

    // Wider than the row, the lines reach left as far as they must and may.
    const int left = target.x - field.x - kMargin;
    if (linesWidth > width)
        m_reach->SetMinSize(
            std::clamp(left + linesWidth + 2 * kMargin - right, 0, std::max(0, left - room.x)), 0);
}
} // namespace qzx
