/*
 * Watches events as a global filter, before their windows handle them, and lets each go on
 * unchanged.
 */
#include "PressLog.h"

#include "ToolkitLayout.h"

#include <wx/window.h>

PressLog::PressLog()
{
    wxEvtHandler::AddFilter(this);
}

PressLog::~PressLog()
{
    wxEvtHandler::RemoveFilter(this);
}

int PressLog::FilterEvent(wxEvent& event)
{
    // The second press of a double click arrives as wxEVT_LEFT_DCLICK, so both types count.
    if (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_LEFT_DCLICK)
        m_pressed.push_back(WindowName(dynamic_cast<wxWindow*>(event.GetEventObject())));
    return Event_Skip;
}

std::string PressLog::Pressed() const
{
    if (m_pressed.empty())
        return "no window of the program got a press";
    std::string text = "the press reached ";
    for (size_t i = 0; i < m_pressed.size(); ++i)
        text += (i > 0 ? ", " : "") + m_pressed[i];
    return text;
}
