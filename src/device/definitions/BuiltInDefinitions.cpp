/*
 * Fills the parameter objects with settings that are fixed in the code. AddBuiltInDefinitions
 * wraps the vector in a BuiltIns helper and walks through the ids, giving each its read level,
 * display settings or label. Properties other than labels overwrite what the vector holds, whereas
 * a label already there wins, so texts have to be loaded before this runs to take precedence.
 * Where an id is set twice, the later call wins for those properties.
 */
#include "device/definitions/BuiltInDefinitions.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/records/NativeID.h"
#include "device/params/PropertyKeyNames.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
using Properties = std::vector<std::pair<const char*, wxVariant>>;

// Applies one property list to one id, a list of ids or a range; the list and range forms both end
// in the single-id Set, so the label rule holds for all three.
class BuiltIns
{
public:
    explicit BuiltIns(qzx::ParameterObjectVector& vector) : m_vector(vector) {}

    void Set(std::initializer_list<NativeID> ids, const Properties& properties)
    {
        for (NativeID id : ids)
            Set(id, properties);
    }

    // A label is a default only: the device texts of the program's language name these objects.
    void Set(NativeID id, const Properties& properties)
    {
        const int32_t key = static_cast<int32_t>(id);
        // Comes first so that the properties below have an object to go to.
        m_vector.CreateObject(key);
        for (const auto& property : properties)
        {
            // Skips just this property; the rest of the list is still applied.
            if (wxString(property.first) == "label" && m_vector.HasProperty(key, "label"))
                continue;
            m_vector.SetProperty(key, property.first, property.second, SetMode::AssignOrAdd);
        }
    }

    void SetRange(NativeID first, NativeID last, const Properties& properties)
    {
        // Both ends are included: 0x40001 to 0x40006 sets six objects. The last id must be below
        // the largest NativeID, or the loop could not end.
        for (NativeID id = first; id <= last; ++id)
            Set(id, properties);
    }

private:
    // Not owned; the vector must outlive this helper.
    qzx::ParameterObjectVector& m_vector;
};

wxVariant Long(int32_t value)
{
    return MakeLongVariant(value);
}

wxVariant Text(const char* text)
{
    // Decodes explicitly as UTF-8, so the result does not depend on the system's locale.
    return wxVariant(wxString::FromUTF8(text));
}

// A program-side object of IO stimulation or manual control, readable and writable at level 2.
Properties Control(const char* label)
{
    // The label stays last because callers insert further properties at end() - 1, just before it.
    return {{PropertyKey::kPwlRd, Long(2)}, {PropertyKey::kPwlWr, Long(2)}, {"label", Text(label)}};
}
} // namespace

void AddBuiltInDefinitions(qzx::ParameterObjectVector& vector)
{
    BuiltIns b(vector);
    // Shared lists for ids that need nothing but a read level; the number in the name is the
    // level.
    const Properties read2 = {{PropertyKey::kPwlRd, Long(2)}};
    const Properties read3 = {{PropertyKey::kPwlRd, Long(3)}};
    const Properties read4 = {{PropertyKey::kPwlRd, Long(4)}};

    // The upper half of an id is its kind and the lower half its index: 0x700B9 is kind 7, index
    // 185.
    b.Set({0x700B9, 0x70098},
          {{"display int as hex", wxVariant(true)}, {"prec", Long(4)}, {PropertyKey::kPwlRd, Long(2)}});
    b.Set(0x700C1, {{PropertyKey::kPwlRd, Long(2)}, {"value_table_generate_template", Text("$")}});
    b.Set(0x30009, {{"display int as hex", wxVariant(true)}, {"prec", Long(1)}});
    b.Set({0x700A9, 0x700A5, 0x6004E, 0x60068, 0x60049, 0x60060, 0x6004A, 0x6004B, 0x6009E, 0x60065,
           0x60064, 0x6008A, 0x6008B, 0x600B8, 0x600AA, 0x600AB, 0x600AC, 0x600A6, 0x600A7, 0x600A8},
          read2);
    b.SetRange(0x40001, 0x40006, read2);
    b.Set(0x40007, {{PropertyKey::kPwlRd, Long(2)}, {"unit", Text("W")}});
    b.Set(0x50001, read2);
    b.Set({0x50002, 0x50004}, read4);
    b.Set({0x50005, 0x5000A, 0x50006}, read2);
    // The highest read level given in this function.
    b.Set(0x50007, {{PropertyKey::kPwlRd, Long(5)}});
    b.Set({0x50008, 0x50009, 0x50003}, read4);
    b.Set({0xC0002, 0xC0001, 0xC0003, 0x5000B}, read2);
    b.Set(0x6004C, read3);
    b.Set(0x6004D, read2);
    b.Set(0x60062, read4);
    b.Set(0x60061, read2);
    b.Set({0x60066, 0x6006A}, read3);
    b.Set(0x6006B, read4);
    // Sets the precision alone, so the access levels of this object stay as they were.
    b.Set(0x20173, {{"prec", Long(2)}});

    // Kind 13 (0xD) starts here. DrevanReadValueCommand has no reader for it, so these objects
    // cannot be filled by reading the device.
    b.Set(0xD000B, Control("Setze Digitaleingang 1"));
    b.Set(0xD000C, Control("Setze Digitaleingang 2"));
    b.Set(0xD000D, Control("Setze Digitaleingang 3"));
    b.Set(0xD000E, Control("Setze Digitaleingang 4"));
    b.Set(0xD001F, Control("Setze Digitalausgang 1"));
    b.Set(0xD0020, Control("Setze Digitalausgang 2"));
    b.Set(0xD0029, Control("Setze Relais 1"));
    b.Set(0xD002A, Control("Setze Relais 2"));
    b.Set(0xD0001, Control("Setze Analogeingang 1"));
    b.Set(0xD0002, Control("Setze Analogeingang 2"));

    Properties analogOutput = Control("Setze Analogausgang 1");
    // Goes in before the label, giving read level, write level, low limit, high limit, label. The
    // limits allow 0.0 to 10.0.
    analogOutput.insert(analogOutput.end() - 1,
                        {{PropertyKey::kLimitLo, wxVariant(0.0)}, {PropertyKey::kLimitHi, wxVariant(10.0)}});
    b.Set(0xD0015, analogOutput);

    Properties remote = Control("Fernsteuerung");
    // Starts as not started, and zero is explicitly permitted, with both minimum values at 0.0.
    remote.insert(remote.end() - 1, {{PropertyKey::kSpcIsStarted, wxVariant(false)},
                                     {PropertyKey::kPermitZero, wxVariant(true)},
                                     {PropertyKey::kMinValueNeg, wxVariant(0.0)},
                                     {PropertyKey::kMinValuePos, wxVariant(0.0)}});
    b.Set(0xD005B, remote);

    Properties setpoint = Control("Sollwert");
    // Takes the same zero and minimum settings as the remote object, but no started flag.
    setpoint.insert(setpoint.end() - 1, {{PropertyKey::kPermitZero, wxVariant(true)},
                                         {PropertyKey::kMinValueNeg, wxVariant(0.0)},
                                         {PropertyKey::kMinValuePos, wxVariant(0.0)}});
    b.Set(0xD005D, setpoint);
    b.Set(0xD005E, Control("Freigabe"));

    // Gets no access levels here, unlike the controls above; the path of its picture is looked up
    // when this function runs.
    b.Set(0xD005C, {{PropertyKey::kBitmapFile, wxVariant(GetResourceFilePath("controlstop.png"))},
                    {"label", Text("Manuelle Steuerung Aus")}});
    // Kind 22 (0x16), index 1: the station name that DrevanSetNameCommand can write.
    b.Set(0x160001, {{"label", Text("Profinet Name")}, {PropertyKey::kDrevanId, wxVariant(wxString())}});
}
