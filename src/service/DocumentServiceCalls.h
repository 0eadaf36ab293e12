#pragma once
// The device-document operations the service dialogs call beyond listeners and reads, each behind
// a replaceable function: the program installs the document's own, tests script the answers.
#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>
#include <functional>

class InverterDocument;
class wxEvtHandler;

struct DocumentServiceCalls
{
    // Writes a property of an object; the listener gets the one-shot answer under eventId. The
    // result code, 0 when the write was taken.
    std::function<int(InverterDocument& document, uint32_t nativeId, const wxString& property,
                      const wxVariant& value, int mode, wxEvtHandler* listener, int32_t eventId)>
        setValue;
    // Starts the motor identification; the reply goes to the window.
    std::function<bool(InverterDocument& document, wxEvtHandler* window)> startSelfCommissioning;
};

// The calls in force.
DocumentServiceCalls& GetDocumentServiceCalls();
// Installs calls and gives back the previous ones.
DocumentServiceCalls InstallDocumentServiceCalls(DocumentServiceCalls calls);
