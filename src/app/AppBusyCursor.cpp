/*
 * Pairs each wxBeginBusyCursor with one wxEndBusyCursor by remembering in m_shown whether the
 * constructor began one.
 */
#include "app/AppBusyCursor.h"

#include <wx/app.h>
#include <wx/utils.h>

AppBusyCursor::AppBusyCursor()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (app && app->IsGUI())
    {
        wxBeginBusyCursor();
        m_shown = true;
    }
}

AppBusyCursor::~AppBusyCursor()
{
    if (m_shown)
        wxEndBusyCursor();
}
