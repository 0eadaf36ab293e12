#pragma once
// The four kinds of the program's own encoded files. Tags, type names and scrambling parameters
// are stored in every file written; they must never change.
#include "common.wx/base/formats/qzxEncodedFileHeader.h"

using FileKind = qzxEncodedFileHeader;

// Each resets the header to its defaults, then sets the kind tag, type name and scrambling
// parameter of that kind.
void InitParameterFileKind(FileKind& kind);
void InitMotorFileKind(FileKind& kind);
void InitUpdateFileKind(FileKind& kind);
void InitScopeFileKind(FileKind& kind);
