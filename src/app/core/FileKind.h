#pragma once
// The four kinds of the program's own encoded files. Tags, type names and scrambling parameters
// are stored in every file written; they must never change.
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedFileHeader.h"

using FileKind = qzxEncodedFileHeader;

// Each resets the header to its defaults, then sets the kind tag, type name and scrambling
// parameter of that kind.
void InitParameterFileKind(FileKind& kind);
void InitMotorFileKind(FileKind& kind);
void InitUpdateFileKind(FileKind& kind);
void InitScopeFileKind(FileKind& kind);

// The encoded files that hold a parameter list.
enum class ParameterListKind
{
    kUnknown,
    kMotor,
    kParameter,
    kUpdate
};

// Probes which of the motor, parameter and update file kinds the file is; when it is one of them,
// found names it and kind is that kind. The probe's own result is returned.
EncodedFileResult ProbeParameterListFileKind(const wxString& path, FileKind& kind, ParameterListKind& found);
