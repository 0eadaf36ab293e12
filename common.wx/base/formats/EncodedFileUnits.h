#pragma once
#include "common.wx/base/formats/EncodedFile.h"

#include <string>

// As ReadEncodedFile, the text as its UTF-16 units (byte order mark and an odd last byte left out)
// instead of decoded; the text ends at its first zero unit. On failure the units are left unchanged.
EncodedFileResult ReadEncodedFileUnits(const qzxEncodedFileHeader& header, const wxString& fileName,
                                       std::u16string& units);
