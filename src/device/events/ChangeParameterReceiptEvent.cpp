/*
 * Builds the receipt event from code, text and id; the other receipt fields keep their defaults
 * and the event id is 0.
 */
#include "device/events/ChangeParameterReceiptEvent.h"

wxIMPLEMENT_ABSTRACT_CLASS(ChangeParameterReceiptEvent, wxThreadEvent);

ChangeParameterReceiptEvent::ChangeParameterReceiptEvent(int32_t code, NativeID nativeId,
                                                         const wxString& text)
    : wxThreadEvent(drevanEVT_CHANGE_PARAMETER_RECEIPT, 0)
{
    m_receipt.code = code;
    m_receipt.text = text;
    m_receipt.nativeId = nativeId;
}
