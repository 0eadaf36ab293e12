// Document files: any bytes opened as each of the four file kinds, once as the file itself and
// once as the XML text inside a valid container (so that the parameter list and the scope branch
// are reached). A failed load leaves the document empty with one message; a file that loads is
// saved again and reads back with the same objects.
#include "app/document/InverterDocument.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "support/FakeDefinitionAccess.h"
#include "support/FuzzEnvironment.h"
#include "support/RecordingDeviceServices.h"

#include <string>

namespace
{
using InitKind = void (*)(FileKind&);
constexpr InitKind kKinds[] = {InitParameterFileKind, InitMotorFileKind, InitUpdateFileKind,
                               InitScopeFileKind};

void CheckLoad(const wxString& path, const FileKind& kind)
{
    qzx::MessageRecorder messages;
    InverterDocument document;
    document.GetParameters().CreateObject(0x20001);
    if (!document.LoadParameterFile(path, kind))
    {
        if (document.GetParameters().GetCount() != 0)
            fuzzsupport::Fail("a failed load left objects");
        if (messages.Messages().size() != 1 || messages.Messages()[0].message.empty())
            fuzzsupport::Fail("a failed load did not give one message");
        return;
    }
    if (!messages.Messages().empty())
        fuzzsupport::Fail("a load that succeeded showed a message");
    if (document.GetState() != InverterDocument::kStateReady)
        fuzzsupport::Fail("a loaded document is not ready");

    // Saved as a parameter file and read back: every saved object is there again.
    const wxString saved = wxString::FromUTF8(fuzzsupport::ScratchDir() + "/saved.dv");
    if (!document.SaveParameterFile(saved))
        fuzzsupport::Fail("a loaded document cannot be saved");
    const std::vector<uint32_t> ids = document.CollectParameterFileIds();
    FileKind parameterKind;
    InitParameterFileKind(parameterKind);
    InverterDocument again;
    if (!again.LoadParameterFile(saved, parameterKind))
        fuzzsupport::Fail("a saved parameter file cannot be read back");
    for (uint32_t id : ids)
        if (!again.HasObject(id))
            fuzzsupport::Fail(wxString::Format("object %#x lost by save and load", id));
    if (document.GetFileScope() && !document.SaveScopeFile(saved))
        fuzzsupport::Fail("a loaded recording cannot be saved");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    services.accessLevel = 3;
    const wxString raw = fuzzsupport::WriteScratchFile("input.dv", data, size);
    const wxString text = fuzzsupport::BytesAsUtf8Text(data, size);
    const wxString wrapped = wxString::FromUTF8(fuzzsupport::ScratchDir() + "/wrapped.dv");
    for (InitKind init : kKinds)
    {
        FileKind kind;
        init(kind);
        CheckLoad(raw, kind);
        if (WriteEncodedFile(kind, wrapped, text).code != kEncodedFileOk)
            fuzzsupport::Fail("the container cannot be written");
        CheckLoad(wrapped, kind);
    }
    return 0;
}
