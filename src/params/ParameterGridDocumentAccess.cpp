/*
 * Passes each call with its arguments unchanged to the InverterDocument method of the same name
 * and returns that method's answer. No state or check is kept here, and the functions take
 * references, so a caller holding a document pointer has to test it for null first.
 */
#include "params/ParameterGridDocumentAccess.h"

#include "app/document/InverterDocument.h"
#include "device/records/NativeID.h"

#include <utility>

namespace ParameterGridDocumentAccess
{
std::vector<uint32_t> CollectGroupParameterIds(const InverterDocument& document, int group, bool showAll,
                                               int keyMode)
{
    return document.CollectGroupParameterIds(group, showAll, keyMode);
}

std::vector<uint32_t> CollectMMIIds(const InverterDocument& document, int group, int keyMode)
{
    return document.CollectMMIIds(group, keyMode);
}

wxString GetGroupName(const InverterDocument& document, int group)
{
    return document.GetGroupName(group);
}

bool HasDataSets(const InverterDocument& document)
{
    return document.HasDataSets();
}

bool HasCompareValues(const InverterDocument& document)
{
    return document.HasCompareValues();
}

bool ArePropertiesEqual(const InverterDocument& document, uint32_t nativeId, const wxString& first,
                        const wxString& second)
{
    return document.ArePropertiesEqual(nativeId, first, second);
}

// The grid passes itself as replyWindow, with -1 as eventId for copies and drops and
// ID_REQUEST_ANSWER for cell edits. It treats 0 as success and any other result as a code for
// GetErrorText.
int SetValue(InverterDocument& document, uint32_t nativeId, const wxString& key, const wxVariant& value,
             bool send, wxEvtHandler* replyWindow, int eventId)
{
    return document.SetValue(nativeId, key, value, send, replyWindow, eventId);
}
} // namespace ParameterGridDocumentAccess
