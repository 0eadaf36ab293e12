#include "device/definitions/DefinitionRowNames.h"

#include <array>

namespace
{
struct RowKind
{
    const char* name;
    uint32_t kind;
};

// In this order: RowNameOfKind answers the first name of a kind.
constexpr std::array<RowKind, 16> kRowKinds = {{
    {"actvalue", IDKind::TableFloat},
    {"actvalint", IDKind::TableInteger},
    {"actvalint8", IDKind::TableByte},
    {"input", IDKind::StatusControl},
    {"output", IDKind::StatusWord},
    {"opdata", IDKind::OperatingData},
    {"eoldata", IDKind::Identification},
    {"infoanalog", IDKind::Table115},
    {"voltmeasure", IDKind::Table84},
    {"version", IDKind::Version},
    {"control", IDKind::ProgramSide},
    {"nodatasets", IDKind::Parameter},
    {"parameter", IDKind::Parameter},
    {"mmi", IDKind::MMI},
    {"sto", IDKind::Table188},
    {"custom", 17},
}};
} // namespace

uint32_t KindFromRowName(const wxString& name)
{
    for (const RowKind& row : kRowKinds)
        if (name.IsSameAs(row.name, false))
            return row.kind;
    return 0;
}

NativeID NativeIDFromRowName(const wxString& name, uint32_t index)
{
    const uint32_t kind = KindFromRowName(name);
    return kind == 0 ? 0 : MakeNativeID(kind, index);
}

wxString RowNameOfKind(uint32_t kind)
{
    for (const RowKind& row : kRowKinds)
        if (row.kind == kind)
            return row.name;
    return wxString::Format("#%u", kind);
}
