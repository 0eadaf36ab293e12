#pragma once
// Internal error texts that carry the source file and line of the check that failed.
#include "common.wx/base/texts/ResTextError.h"

#include <wx/string.h>

namespace qzx::SoftwareErrorTexts
{
// "E99998 ..." with $1 the value, $2 the source file, $3 the line.
extern ResTextError DefaultCase;
// "E99999 ..." with $1 the source file, $2 the line.
extern ResTextError Internal;

// The default-case text filled with the value, the source file and the line, all in decimal.
wxString FormatDefaultCase(long value, const wxString& sourceFile, int line);
} // namespace qzx::SoftwareErrorTexts
