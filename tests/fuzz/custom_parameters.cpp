// Any text as a custom-parameter file of a device document, then the formulas compiled and the
// value update of every object: no crash, no endless recursion, no read out of bounds. Links the
// windows library on a console application; the toolkit is never initialised.
#include "app/document/InverterDocument.h"
#include "support/FuzzEnvironment.h"

#include <wx/app.h>

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("customParameter.xml", data, size);
    InverterDocument document;
    document.SetPort("COM7");
    auto& objects = document.GetParameters();
    for (int32_t id : {0x20046, 0x20047, 0x20001, 0x6004B, 0xD005B})
        objects.CreateAndSetProperty(id, "value", wxVariant(65.0), SetMode::AssignOrAdd);
    document.LoadCustomParameters(nullptr, path);
    document.CompileFormulas();
    std::vector<int32_t> ids;
    for (size_t i = 0; i < objects.GetCount(); ++i)
        ids.push_back(objects.GetIdAt(i));
    for (int32_t id : ids)
        document.UpdateValue(static_cast<uint32_t>(id));
    document.SetValue(InverterDocument::kTextObjectId, "value", wxVariant("FUZZ"), false, nullptr, -1);
    document.ClearFormulas();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    return 0;
}
