#pragma once
#include "common.wx/base/system/FileRemover.h"

#include <wx/file.h>
#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>

namespace qzx
{
// Saves a file through a temporary file in the same folder, which replaces the target only when
// Commit succeeds. A failed or abandoned save leaves the previous file untouched and removes the
// temporary one. A new file gets mode 0666 less the umask; a replaced file keeps its mode.
class AtomicFileWriter
{
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file for the target; false (with GetLastError) when it cannot be created
    // or the target is a folder, a device or a pipe.
    bool Open(const wxString& target);
    bool IsOpened() const { return m_file.IsOpened(); }

    // The temporary file, for the writers that take a wxFile.
    wxFile& GetFile() { return m_file; }
    // Writes all bytes (retrying short writes); false with GetLastError on failure.
    bool Write(const void* data, size_t size);

    // Flushes the data to disk and renames the temporary file over the target.
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Discard();

    // errno of the call that failed last (0 when none did, or when a write was short without one).
    int GetLastError() const { return m_error; }
    const wxString& GetTarget() const { return m_target; }

private:
    bool Fail(int error);

    wxFile m_file;
    wxString m_target;
    std::string m_temp;
    std::optional<FileRemover> m_remover;
    int m_error = 0;
};

// The permission bits a newly created file gets: 0666 less the process's umask.
unsigned NewFileMode();

// Flushes a written file to disk and closes its descriptor (in any case). Returns 0, or the errno
// of the first call that failed; a file that cannot be synchronised (EINVAL) counts as flushed.
int SyncAndClose(int fd);
} // namespace qzx
