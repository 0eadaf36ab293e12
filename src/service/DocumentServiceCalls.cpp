/*
 * Keeps one process-wide set of document operations that starts out forwarding to InverterDocument
 * and can be swapped as a whole.
 */
#include "service/DocumentServiceCalls.h"

#include "app/document/InverterDocument.h"

#include <utility>

namespace
{
// The document's own operations.
DocumentServiceCalls DefaultCalls()
{
    DocumentServiceCalls calls;
    // Any nonzero mode reaches the document as true.
    calls.setValue = [](InverterDocument& document, uint32_t nativeId, const wxString& property,
                        const wxVariant& value, int mode, wxEvtHandler* listener, int32_t eventId)
    { return document.SetValue(nativeId, property, value, mode != 0, listener, eventId); };
    calls.startSelfCommissioning = [](InverterDocument& document, wxEvtHandler* window)
    { return document.StartSelfCommissioning(window); };
    return calls;
}
} // namespace

DocumentServiceCalls& GetDocumentServiceCalls()
{
    // Built at the first call, so the order of static initialisation does not matter.
    static DocumentServiceCalls calls = DefaultCalls();
    return calls;
}

DocumentServiceCalls InstallDocumentServiceCalls(DocumentServiceCalls calls)
{
    // The old set is moved out before the new one replaces it, so the caller can install it again
    // later.
    DocumentServiceCalls previous = std::move(GetDocumentServiceCalls());
    GetDocumentServiceCalls() = std::move(calls);
    return previous;
}
