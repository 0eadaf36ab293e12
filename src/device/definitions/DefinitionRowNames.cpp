/*
 * Translates between row names and native-id kinds by linear search through one table that serves
 * both directions. Several names may share a kind, so the way back from a kind need not return the
 * name that was read.
 */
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
    {"actvalue", IDKind::kTableFloat},
    {"actvalint", IDKind::kTableInteger},
    {"actvalint8", IDKind::kTableByte},
    {"input", IDKind::kStatusControl},
    {"output", IDKind::kStatusWord},
    {"opdata", IDKind::kOperatingData},
    {"eoldata", IDKind::kIdentification},
    {"infoanalog", IDKind::kTable115},
    {"voltmeasure", IDKind::kTable84},
    {"version", IDKind::kVersion},
    {"control", IDKind::kProgramSide},
    {"nodatasets", IDKind::kParameter},
    {"parameter", IDKind::kParameter},
    {"mmi", IDKind::kMMI},
    {"sto", IDKind::kTable188},
    {"custom", 17},
}};
} // namespace

uint32_t KindFromRowName(const wxString& name)
{
    for (const RowKind& row : kRowKinds)
        if (name.IsSameAs(row.name, false))
            return row.kind;
    // Zero doubles as "not found", so no row of the table may use kind 0.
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
    // A kind outside the table still gets a readable text for messages, for example "#99" for 99.
    return wxString::Format("#%u", kind);
}
