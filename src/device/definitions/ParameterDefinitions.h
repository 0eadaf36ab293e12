#pragma once
// The parameter definitions: one process-wide parameter-object vector, the definition template,
// that says for every device datum its label in the user's language, unit, precision, value table,
// group, access levels and firmware window. It is loaded once on first use from the
// device-description files and the built-in definitions. GUI thread only.
#include "device/definitions/DeviceTextsFile.h"
#include "device/records/NativeID.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class wxWindow;

namespace qzx
{
class ParameterObjectVector;
}

// Loads everything once: valueinfo.csv, actualvalues.csv, the device texts of the current language
// (with their check), the EtherCAT data types, the built-in definitions. Failing files are reported
// and loading goes on; a later call does not retry. True.
bool EnsureParameterDefinitionsLoaded(wxWindow* parent = nullptr);
// Loads everything again, in place, in the current language. True.
bool ReloadParameterDefinitions(wxWindow* parent);
// Loads everything again, in place, with the device texts of the given language. True.
bool LoadParameterDefinitions(const wxString& languageId, wxWindow* parent);
// The definition template, loaded first when needed.
qzx::ParameterObjectVector& GetParameterDefinitions();

// Reads the language's column of the device-texts files into the vector: "*.devicetexts.csv" (then
// checked), and in full mode "*.customdevicetexts.csv" when there is one. False, after E10100 through
// the error report, when no file offers the language.
bool LoadDeviceTexts(const wxString& languageId, qzx::ParameterObjectVector& vector, DeviceTextsMode mode,
                     wxWindow* parent);
// LoadDeviceTexts in labels-only mode: another language's labels, without touching the text tables.
bool LoadDeviceTextLabels(wxWindow* parent, const wxString& languageId, qzx::ParameterObjectVector& vector);
// The language entries of the "devicetexts.csv" files.
wxArrayString ListDeviceTextLanguages();

// Collects E8003 for every status, record and program-side value id the vector lacks, and E8004
// for every such object, or actual value, without a label (its default label from valueinfo.csv
// becomes the label); shows them under E8002 with the file's path.
void CheckDefinitions(qzx::ParameterObjectVector& vector, wxWindow* parent, const wxString& path);
// "E8005 Key ='<row name>' ID = <index>", the index followed by " (00B9H)" above 9.
wxString FormatDefinitionKey(NativeID id);

// The device error text; users below the level an error needs see the text of error 5 instead.
// Numbers 0 and 64 or more give "E8001 Unknown error <n>".
wxString GetErrorText(uint32_t number);
// The text of drive state 0 to 6 (empty for any other).
wxString GetActualStateText(uint32_t state);
// The name of the parameter group; empty when the group has no name. Does not load.
wxString GetDefinitionGroupName(uint32_t group);
void SetDefinitionGroupName(uint32_t group, const wxString& name);
