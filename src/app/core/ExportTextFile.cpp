/*
 * Joins all lines into one UTF-8 buffer in memory and only then opens the writer, which puts the
 * file in place on Commit.
 */
#include "app/core/ExportTextFile.h"

#include "common.wx/base/system/AtomicFileWriter.h"

#include <cerrno>
#include <string>

ExportTextResult WriteExportTextFile(const wxString& path, const wxArrayString& lines, int* systemError)
{
    if (systemError)
        *systemError = 0;
    std::string bytes;
    for (const wxString& line : lines)
    {
        const wxScopedCharBuffer utf8 = line.utf8_str();
        bytes.append(utf8.data(), utf8.length());
        bytes.append("\r\n");
    }
    qzx::AtomicFileWriter writer;
    // Holds the writer by reference, so it reads the error as it stands at the moment of failure.
    const auto fail = [&writer, systemError](ExportTextResult result)
    {
        if (systemError)
            *systemError = writer.GetLastError();
        return result;
    };
    if (!writer.Open(path))
    {
        const int error = writer.GetLastError();
        return fail(error == EISDIR || error == EINVAL ? ExportTextResult::kCannotReplace
                                                       : ExportTextResult::kCannotWrite);
    }
    // Commit runs only after a complete Write; otherwise the target is not replaced.
    if (!writer.Write(bytes.data(), bytes.size()) || !writer.Commit())
        return fail(ExportTextResult::kCannotWrite);
    return ExportTextResult::kWritten;
}
