#pragma once
// "EtherCatDataTypes.csv": the EtherCAT data-type names of the process-data codes, per direction.
#include <wx/string.h>

class wxWindow;
class ValueTable;

namespace qzx
{
class ParameterObjectVector;
}

// The path of "EtherCatDataTypes.csv" in the resources folder.
wxString GetEtherCatDataTypesPath();

// Fills the tables from the file's "Prozessda In" and "Prozessda Out" lines. False when the file
// is missing (E10102) or cannot be opened (E1003); line errors are shown in one message.
bool ReadEtherCatDataTypes(wxWindow* parent, ValueTable& inTable, ValueTable& outTable);
bool ReadEtherCatDataTypes(wxWindow* parent, ValueTable& inTable, ValueTable& outTable, const wxString& path);

// When the file was read: the in table becomes "ethercat_data_types" of parameters 134 to 137 and
// the out table that of parameters 112 to 119, also when a table is empty.
void ApplyEtherCatDataTypes(wxWindow* parent, qzx::ParameterObjectVector& vector);
void ApplyEtherCatDataTypes(wxWindow* parent, qzx::ParameterObjectVector& vector, const wxString& path);
