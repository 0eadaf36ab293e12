#pragma once
// The row names of the device-description files and the native-id kinds they stand for.
#include "device/records/NativeID.h"

#include <wx/string.h>

#include <cstdint>

// The kind of the row name, compared without regard to case; 0 when the name is not in the table.
uint32_t KindFromRowName(const wxString& name);
// MakeNativeID of the name's kind and the index; 0 when the name is not in the table or, for
// parameters and MMI items, the index is 1024 or more.
NativeID NativeIDFromRowName(const wxString& name, uint32_t index);
// The first row name of the kind ("nodatasets" for kind 2), else "#" and the kind in decimal.
wxString RowNameOfKind(uint32_t kind);
