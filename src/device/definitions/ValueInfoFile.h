#pragma once
// "valueinfo.csv": default labels, units, precisions, groups and firmware windows of device values.
#include "device/records/NativeID.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class wxWindow;
class DefinitionFileReader;

namespace qzx
{
class ParameterObjectVector;
}

// Reads "valueinfo.csv" of the resources folder into the vector. False when the file is missing
// (E10102) or cannot be opened (E1003); line errors are shown in one message.
bool ReadValueInfoFile(wxWindow* parent, qzx::ParameterObjectVector& vector);
bool ReadValueInfoFile(wxWindow* parent, qzx::ParameterObjectVector& vector, const wxString& path);

// Stores MakeVersion of the two columns under the key; a missing column counts as empty. An empty
// major column sets nothing (but a minor column without it is an error); an empty minor column
// takes minorDefault; an invalid version is an error (E10106) and is not stored.
void ReadVersionColumns(const wxArrayString& fields, DefinitionFileReader& reader, size_t majorColumn,
                        size_t minorColumn, uint32_t minorDefault, qzx::ParameterObjectVector& vector,
                        NativeID id, const wxString& key);
