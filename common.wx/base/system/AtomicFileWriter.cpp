/*
 * Saves a file by writing a sibling temporary file and renaming it over the target. Open resolves
 * the target, settles the permission bits and creates the temporary file; Write may then run many
 * times, and Commit syncs, closes and renames. The open descriptor and the remover together mark a
 * save in progress, so Write and Commit fail with EBADF without a successful Open. Discard ends a
 * save at any stage and also runs from Open and the destructor.
 */
#include "common.wx/base/system/AtomicFileWriter.h"

#include <wx/log.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qzx
{
unsigned NewFileMode()
{
    // The umask is read from /proc so that no other thread sees it changed for a moment.
    unsigned mask = 022;
    bool known = false;
    if (FILE* status = std::fopen("/proc/self/status", "re"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, status))
        {
            if (std::strncmp(line, "Umask:", 6) == 0)
            {
                // The value is octal text: "0022" is read as 022, and 0666 less that gives 0644.
                mask = static_cast<unsigned>(std::strtoul(line + 6, nullptr, 8));
                known = true;
                break;
            }
        }
        std::fclose(status);
    }
    if (!known)
    {
        const mode_t old = ::umask(022);
        ::umask(old);
        mask = old;
    }
    return 0666u & ~mask;
}

int SyncAndClose(int fd)
{
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    int error = synced ? 0 : errno;
    // A close error counts only if the sync succeeded, so the first errno is kept.
    if (::close(fd) != 0 && synced)
        error = errno;
    return error;
}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

bool AtomicFileWriter::Fail(int error)
{
    m_error = error;
    return false;
}

bool AtomicFileWriter::Open(const wxString& target)
{
    Discard();
    m_error = 0;
    std::string path(target.fn_str());
    if (path.empty())
        return Fail(ENOENT);

    // Write beside the file a link points at, so that the rename replaces that file, not the link.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    {
        if (char* real = ::realpath(path.c_str(), nullptr))
        {
            path = real;
            std::free(real);
        }
    }
    unsigned mode = NewFileMode();
    if (::stat(path.c_str(), &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            return Fail(EISDIR);
        // A device or a pipe is never replaced by a file.
        if (!S_ISREG(st.st_mode))
            return Fail(EINVAL);
        mode = st.st_mode & 07777;
    }

    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The same folder keeps both names on one filesystem, which rename needs. "/a/b.ini" gives
    // "/a/.b.ini.XXXXXX"; a bare name gets an empty folder.
    std::string temp = folder + "." + name + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    // mkostemp creates the file with mode 0600, and fchmod sets the wanted bits regardless of the
    // umask.
    if (::fchmod(fd, mode) != 0)
    {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error);
    }
    m_file.Attach(fd);
    m_target = wxString(path.c_str(), wxConvFile);
    m_temp = temp;
    m_remover.emplace(&m_file, wxString(temp.c_str(), wxConvFile));
    return true;
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    if (!m_file.IsOpened())
        return Fail(EBADF);
    const char* p = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t n = ::write(m_file.fd(), p, size);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        if (n == 0)
            return Fail(EIO);
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (!m_file.IsOpened() || !m_remover)
        return Fail(EBADF);
    // Detach gives up the descriptor, since SyncAndClose closes it even on failure and a second
    // close could hit a reused number.
    int error = SyncAndClose(m_file.Detach());
    if (error != 0)
    {
        Discard();
        return Fail(error);
    }
    if (::rename(m_temp.c_str(), m_target.fn_str()) != 0)
    {
        // Saved first, because the cleanup in Discard may change errno.
        error = errno;
        Discard();
        return Fail(error);
    }
    // The temporary name no longer exists after the rename, so the remover is released before it
    // is destroyed.
    m_remover->Release();
    m_remover.reset();
    return true;
}

void AtomicFileWriter::Discard()
{
    wxLogNull quiet;
    m_remover.reset();
    if (m_file.IsOpened())
        m_file.Close();
}
} // namespace qzx
