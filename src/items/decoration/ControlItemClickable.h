#pragma once
// Base of the hot spots of a schematic: a frame that changes colour under the mouse, and a
// "command" run on a click or on Return. Without a command the item is inert.
#include "items/ControlItem.h"

#include <wx/colour.h>

class ControlItemClickable : public ControlItem
{
public:
    static constexpr int kPenWidth = 3;

    ControlItemClickable(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                         wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                         const wxString& name);

    bool NeedsValues() override { return false; }

    // Opens an "http:" address in the browser, or posts the command to the parent as a
    // qzxCommandEvent; nothing for an empty command.
    void Execute();
    const wxString& GetCommand() const { return m_command; }
    int GetHoverCount() const { return m_hoverCount; }
    bool IsFocused() const { return m_focused; }

protected:
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    // Repaints what the item covers in its parent.
    void RefreshInParent();

    bool m_focused = false;
    int m_hoverCount = 0;
    wxColour m_borderColour;
    wxColour m_selectedColour;
    int m_penWidth = kPenWidth;
    wxString m_command;

private:
    wxDECLARE_EVENT_TABLE();
};
