#include "app/core/ExportTextFile.h"

#include "common.wx/base/system/AtomicFileWriter.h"

#include <cerrno>
#include <string>

ExportTextResult WriteExportTextFile(const wxString& path, const wxArrayString& lines)
{
    std::string bytes;
    for (const wxString& line : lines)
    {
        const wxScopedCharBuffer utf8 = line.utf8_str();
        bytes.append(utf8.data(), utf8.length());
        bytes.append("\r\n");
    }
    qzx::AtomicFileWriter writer;
    if (!writer.Open(path))
    {
        const int error = writer.GetLastError();
        return error == EISDIR || error == EINVAL ? ExportTextResult::kCannotReplace
                                                  : ExportTextResult::kCannotWrite;
    }
    if (!writer.Write(bytes.data(), bytes.size()) || !writer.Commit())
        return ExportTextResult::kCannotWrite;
    return ExportTextResult::kWritten;
}
