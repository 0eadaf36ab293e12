#pragma once
#include <wx/event.h>
#include <wx/variant.h>

class PopupWindowOKEvent;
wxDECLARE_EVENT(qzxEVT_POPUP_OK, PopupWindowOKEvent);

// A confirmed popup edit: the value and how it was confirmed (2 Return, Enter or the OK button,
// 3 Tab, 4 Shift+Tab). The id is the popup's.
class PopupWindowOKEvent : public wxCommandEvent
{
public:
    static constexpr int kCodeReturn = 2;
    static constexpr int kCodeTab = 3;
    static constexpr int kCodeShiftTab = 4;

    PopupWindowOKEvent(const wxVariant& value = wxVariant(), int code = kCodeReturn, int id = 0);
    PopupWindowOKEvent(const PopupWindowOKEvent& other) = default;

    wxEvent* Clone() const override { return new PopupWindowOKEvent(*this); }

    const wxVariant& GetValue() const { return m_value; }
    int GetCode() const { return m_code; }

private:
    wxVariant m_value;
    int m_code;
};

typedef void (wxEvtHandler::*PopupWindowOKEventFunction)(PopupWindowOKEvent&);
#define PopupWindowOKEventHandler(func) wxEVENT_HANDLER_CAST(PopupWindowOKEventFunction, func)
#define EVT_POPUP_OK(id, func) wx__DECLARE_EVT1(qzxEVT_POPUP_OK, id, PopupWindowOKEventHandler(func))
