/*
 * Carries the outcome of a parameter change as one receipt struct inside a wxThreadEvent, which
 * handlers read through a const reference.
 */
#pragma once
// The parameter grid's receipt of a change, posted to itself.
#include "device/events/DrevanEventTypes.h"
#include "device/records/NativeID.h"

#include <wx/event.h>
#include <wx/string.h>

#include <cfloat>
#include <cstdint>

struct ChangeParameterReceipt
{
    int32_t code = 0;
    wxString text;
    NativeID nativeId = 0; // the grid finds the row by it
    int32_t count = 1;
    // The default limits span all finite doubles; the lower one is -DBL_MAX because DBL_MIN is the
    // smallest positive normal value.
    double lowerLimit = -DBL_MAX;
    double upperLimit = DBL_MAX;
    int32_t flag = 0;
};

class ChangeParameterReceiptEvent : public wxThreadEvent
{
public:
    ChangeParameterReceiptEvent(int32_t code, NativeID nativeId, const wxString& text);
    ChangeParameterReceiptEvent(const ChangeParameterReceiptEvent& other) = default;

    // Queued events are copied through Clone, so it must build this class or the receipt would be
    // lost.
    wxEvent* Clone() const override { return new ChangeParameterReceiptEvent(*this); }

    const ChangeParameterReceipt& GetReceipt() const { return m_receipt; }

private:
    ChangeParameterReceipt m_receipt;

    wxDECLARE_ABSTRACT_CLASS(ChangeParameterReceiptEvent);
};
