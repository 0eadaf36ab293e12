#include "service/DocumentServiceCalls.h"

#include <utility>

namespace
{
// Until the document offers these operations, a write is refused (result 1) and a start fails.
DocumentServiceCalls DefaultCalls()
{
    DocumentServiceCalls calls;
    calls.setValue = [](InverterDocument&, uint32_t, const wxString&, const wxVariant&, int, wxEvtHandler*,
                        int32_t) { return 1; };
    calls.startSelfCommissioning = [](InverterDocument&, wxEvtHandler*) { return false; };
    return calls;
}
} // namespace

DocumentServiceCalls& GetDocumentServiceCalls()
{
    static DocumentServiceCalls calls = DefaultCalls();
    return calls;
}

DocumentServiceCalls InstallDocumentServiceCalls(DocumentServiceCalls calls)
{
    DocumentServiceCalls previous = std::move(GetDocumentServiceCalls());
    GetDocumentServiceCalls() = std::move(calls);
    return previous;
}
