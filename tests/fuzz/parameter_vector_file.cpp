// Parameter files as the program reads them: the "parameterlist" of an XML file read into the
// program's parameter-object vector over the shipped definitions, normalised, with the device
// language taken from its parameter and every text derived; then the queries and report texts
// that read the vector.
#include "common.wx/base/formats/XMLNode.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/definitions/ParameterDefinitions.h"
#include "device/params/ParameterVectorFile.h"
#include "support/FuzzEnvironment.h"
#include "support/VectorQueries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    EnsureParameterDefinitionsLoaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const XMLNode root = fuzzsupport::ParseScratchFile("input.xml", data, size, wxS("Device"));
    if (root.IsEmpty())
        return 0;
    DrevanParameterObjectVector vector;
    ReadParameterVectorFile(vector, root);
    fuzzsupport::RunVectorQueries(vector, nullptr);
    return 0;
}
