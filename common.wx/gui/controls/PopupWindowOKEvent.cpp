/*
 * Defines the popup OK event, whose constructor stores the confirmed value and code.
 */
#include "common.wx/gui/controls/PopupWindowOKEvent.h"

wxDEFINE_EVENT(qzxEVT_POPUP_OK, PopupWindowOKEvent);

PopupWindowOKEvent::PopupWindowOKEvent(const wxVariant& value, int code, int id)
    : wxCommandEvent(qzxEVT_POPUP_OK, id), m_value(value), m_code(code)
{
}
