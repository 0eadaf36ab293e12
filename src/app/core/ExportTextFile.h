#pragma once
// Text exports for other tools: UTF-8 without byte-order mark, every line ended by CR LF, written
// through a temporary file so that the previous file stays until the new one is complete.
#include <wx/arrstr.h>
#include <wx/string.h>

enum class ExportTextResult
{
    kWritten,
    kCannotReplace, // the target is a folder, a device or a pipe
    kCannotWrite,   // the file could not be created, written or put in place
};

// On failure systemError (when given) receives the errno of the call that failed, 0 when none was
// captured.
ExportTextResult WriteExportTextFile(const wxString& path, const wxArrayString& lines,
                                     int* systemError = nullptr);
