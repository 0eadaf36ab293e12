/*
 * Declares the event that reports a cancelled popup edit, with the macros that bind a handler to
 * it.
 */
#pragma once
#include <wx/event.h>

class PopupWindowCancelEvent;
wxDECLARE_EVENT(qzxEVT_POPUP_CANCEL, PopupWindowCancelEvent);

// A cancelled popup edit. The id is the popup's.
class PopupWindowCancelEvent : public wxCommandEvent
{
public:
    explicit PopupWindowCancelEvent(int id = 0);
    PopupWindowCancelEvent(const PopupWindowCancelEvent& other) = default;

    // wxWidgets clones an event to queue it, so the copy must be of this full type; whoever
    // receives it owns it.
    wxEvent* Clone() const override { return new PopupWindowCancelEvent(*this); }
};

typedef void (wxEvtHandler::*PopupWindowCancelEventFunction)(PopupWindowCancelEvent&);
#define PopupWindowCancelEventHandler(func) wxEVENT_HANDLER_CAST(PopupWindowCancelEventFunction, func)
#define EVT_POPUP_CANCEL(id, func)                                                                           \
    wx__DECLARE_EVT1(qzxEVT_POPUP_CANCEL, id, PopupWindowCancelEventHandler(func))
