/*
 * Checks a set of parameter objects against fixed lists of ids and a few required values, and
 * collects one line for each gap. FindMissingDemoObjects first tests that the objects exist, then
 * the values of three of them, and last walks the whole set to count user parameters and look for
 * a curve. The checks do not stop at the first gap, so one call shows them all.
 */
#include "app/core/startup/SimulatorDemoCheck.h"

#include "common.wx/base/params/ParameterObjectVector.h"

#include <cstdint>

namespace
{
constexpr int32_t kParameterKind = 2;
constexpr int32_t kCurveKind = 0x12;
constexpr int32_t kUserLevel = 2;
constexpr int32_t kStartSourceId = 0x20007;
// Manual control reaches the setpoint and remote objects when the start source offers 14 entries.
constexpr double kStartSourceLimit = 14.0;
constexpr int32_t kDataSetInUseId = 0x2008A;
constexpr int32_t kVersionId = 0xC0001;

const int32_t kParameterIds[] = {0x20000, 0x20001, 0x20007, 0x20144, 0x20146, 0x20147,
                                 0x20148, 0x20149, 0x2014A, 0x20170, 0x20173, 0x2008A};
const int32_t kActualValueIds[] = {0x60049, 0x6004A, 0x6004B, 0x6004E, 0x60061,
                                   0x60062, 0x60064, 0x60065, 0x60068};
const int32_t kOtherIds[] = {0x70058, 0x30001, 0x30002, 0x30003, 0x30004, 0x80001, 0x80002,
                             0x80003, 0x80004, 0x90001, 0x90002, 0x90003, 0x50006, 0xC0001};

wxString Describe(int32_t id, const wxString& what = wxString())
{
    wxString text = wxString::Format(wxS("#%08x"), static_cast<uint32_t>(id));
    if (!what.empty())
        text << wxS(" ") << what;
    return text;
}

// The kind is the upper half of the id: 0x20007 gives 2, 0x120001 gives 0x12. The unsigned shift
// keeps an id with the top bit set from turning negative.
int32_t KindOf(int32_t id)
{
    return static_cast<int32_t>(static_cast<uint32_t>(id) >> 16);
}
} // namespace

std::vector<wxString> FindMissingDemoObjects(const qzx::ParameterObjectVector& objects)
{
    std::vector<wxString> missing;
    const auto require = [&](int32_t id)
    {
        if (!objects.HasObject(id))
            missing.push_back(Describe(id));
        return objects.HasObject(id);
    };
    for (int32_t id : kParameterIds)
        require(id);
    for (int32_t id : kOtherIds)
        require(id);
    // The display properties are tested where the object exists, so a missing object gives one
    // line, not four.
    for (int32_t id : kActualValueIds)
        if (require(id))
            for (const wxString name : {wxS("group_index"), wxS("scale_lo"), wxS("scale_hi")})
                if (!objects.HasProperty(id, name))
                    missing.push_back(Describe(id, name));

    // A missing limit_hi reads as 0 and is reported like one that is too low.
    if (objects.HasObject(kStartSourceId) &&
        objects.GetDouble(kStartSourceId, wxS("limit_hi"), 0) < kStartSourceLimit)
        missing.push_back(Describe(kStartSourceId, wxS("limit_hi >= 14")));
    if (objects.HasObject(kDataSetInUseId) && objects.GetLong(kDataSetInUseId, wxS("value"), -1) != 0)
        missing.push_back(Describe(kDataSetInUseId, wxS("value 0")));
    // Compared as text: "3.86" would be reported too.
    if (objects.HasObject(kVersionId) &&
        objects.GetString(kVersionId, wxS("value"), wxString()) != wxS("03.86"))
        missing.push_back(Describe(kVersionId, wxS("value 03.86")));

    size_t userParameters = 0;
    bool hasCurve = false;
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        // A missing access level reads as 255, above level 2, so such a parameter does not count.
        const int32_t id = objects.GetIdAt(i);
        if (KindOf(id) == kParameterKind && objects.HasProperty(id, wxS("value")) &&
            objects.GetLong(id, wxS("pwl_rd"), 255) <= kUserLevel &&
            objects.GetLong(id, wxS("pwl_wr"), 255) <= kUserLevel)
            ++userParameters;
        if (KindOf(id) == kCurveKind && objects.HasProperty(id, wxS("spline_data_points")))
            hasCurve = true;
    }
    // The line names the shortfall: 27 found of 30 gives "3 parameters ...".
    if (userParameters < kDemoUserParameterCount)
        missing.push_back(wxString::Format(wxS("%zu parameters readable and writable at level 2"),
                                           kDemoUserParameterCount - userParameters));
    if (!hasCurve)
        missing.push_back(wxS("a curve (kind 18) with spline_data_points"));
    return missing;
}
