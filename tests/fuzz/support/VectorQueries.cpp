/*
 * Drives the read-out code for parameter objects over one vector and drops the results, so a run
 * shows only whether the calls get through. Queries over the whole vector surround a loop that
 * formats each listed object by its id.
 */
#include "VectorQueries.h"

#include "common.wx/base/numbers/DisplayFormat.h"
#include "common.wx/base/numbers/NumberText.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/IOStimulation.h"
#include "device/records/NativeIDList.h"
#include "device/params/ObjectReportTexts.h"
#include "device/params/ParameterObjectQueries.h"

namespace fuzzsupport
{
void RunVectorQueries(DrevanParameterObjectVector& vector, qzx::ParameterObjectObserver* observer)
{
    NativeIDList ids;
    CollectKind13NativeIDs(vector, ids);
    CollectWritableIDs(vector, ids, 5, 2, WritableSelection::kAnyModified);
    NativeIDList ordered;
    MergeIDsByGroupOrder(vector, ordered, ids);
    qzx::ParameterIdList all;
    vector.GetIds(all);
    // The ids come from the vector's own list, not from the selections gathered above, so the loop
    // also covers objects those leave out.
    for (int32_t id : all)
    {
        FormatValueTableText(NativeID(id), vector, wxS("-"));
        GetEtherCatDataType(NativeID(id), vector, wxS("-"));
        FormatObjectTitle(NativeID(id), vector);
        GroupOrderKey(vector, NativeID(id));
        const DisplayFormat format(vector.GetProperties(id));
        format.FormatDouble(vector.GetDouble(id, wxS("value"), 0.0));
        FormatHex64(vector.GetProperties(id).GetAsULong(wxS("value"), 0), format.intDigits, format.hexPrefix,
                    format.hexSuffix);
    }
    wxArrayString errors;
    CollectMissingLabelErrors(vector, errors);
    AnnotateStatusTexts(vector, observer);
    uint8_t mask[4];
    uint8_t inputs[24];
    uint8_t outputs[12];
    BuildIOStimulation(vector, mask, inputs, outputs);
    HasModifiedObjectOfKind(vector, 2);
    // Asks for 0, 7, 14 and so on up to 63, ten numbers chosen without regard to which ids the
    // vector lists.
    for (uint32_t group = 0; group < 70; group += 7)
        vector.GetText(group);
}
} // namespace fuzzsupport
