/*
 * Defines the popup cancel event's type and its constructor.
 */
#include "common.wx/gui/controls/PopupWindowCancelEvent.h"

wxDEFINE_EVENT(qzxEVT_POPUP_CANCEL, PopupWindowCancelEvent);

PopupWindowCancelEvent::PopupWindowCancelEvent(int id) : wxCommandEvent(qzxEVT_POPUP_CANCEL, id) {}
