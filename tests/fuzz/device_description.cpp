// Device-description files: the bytes of one CSV file read by each of the definition readers (the
// device texts in two language columns and labels-only mode, the value information, the developer's
// actual values and the EtherCAT data types) into fresh parameter-object vectors and value tables.
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/formats/ValueTable.h"
#include "device/definitions/ActualValuesFile.h"
#include "device/definitions/DeviceTextsFile.h"
#include "device/definitions/EtherCatDataTypes.h"
#include "device/definitions/ValueInfoFile.h"
#include "support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("input.csv", data, size);
    {
        qzx::ParameterObjectVector vector;
        ReadDeviceTextsFile(nullptr, path, 3, vector, DeviceTextsMode::kFull);
        ReadDeviceTextsFile(nullptr, path, 4, vector, DeviceTextsMode::kLabelsOnly);
    }
    {
        qzx::ParameterObjectVector vector;
        ReadValueInfoFile(nullptr, vector, path);
        ReadActualValuesFile(nullptr, vector, path);
    }
    ValueTable in;
    ValueTable out;
    ReadEtherCatDataTypes(nullptr, in, out, path);
    return 0;
}
