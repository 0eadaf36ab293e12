/*
 * Writes UTF-16LE pieces to an open wxFile and builds paths relative to the running executable.
 * The three writers end in WriteAll, which turns a closed file or a short write into false and
 * keeps wxWidgets from logging it. The resource paths build on each other: the executable's
 * folder, its resources folder, then a file in that.
 */
#include "common.wx/base/system/FileUtilities.h"

#include "common.wx/base/system/Utf16Text.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace
{
bool WriteAll(wxFile& file, const void* data, size_t size)
{
    // Nothing to write counts as success, even on a closed file.
    if (size == 0)
        return true;
    if (!file.IsOpened())
        return false;
    wxLogNull quiet;
    return file.Write(data, size) == size;
}
} // namespace

bool WriteUtf16Bom(wxFile& file)
{
    static const unsigned char bom[2] = {0xFF, 0xFE};
    return WriteAll(file, bom, sizeof bom);
}

bool WriteUtf16LineEnd(wxFile& file)
{
    static const unsigned char crlf[4] = {0x0D, 0x00, 0x0A, 0x00};
    return WriteAll(file, crlf, sizeof crlf);
}

bool WriteUtf16Text(wxFile& file, const wxString& text)
{
    const std::string bytes = qzx::ToUtf16LE(text);
    return WriteAll(file, bytes.data(), bytes.size());
}

bool HasUtf16Bom(const void* bytes, size_t length)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    return p && length >= 2 && p[0] == 0xFF && p[1] == 0xFE;
}

wxString GetExecutableDir()
{
    char path[PATH_MAX];
    // readlink adds no terminator, so the text is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    wxString exe;
    if (n > 0)
        exe = wxString(std::string(path, static_cast<size_t>(n)).c_str(), wxConvFile);
    else
        exe = wxStandardPaths::Get().GetExecutablePath();
    return wxFileName(exe).GetPath(wxPATH_GET_VOLUME);
}

wxString GetResourcesDir()
{
    wxFileName dir = wxFileName::DirName(GetExecutableDir());
    dir.AppendDir(wxS("resources"));
    return dir.GetPath(wxPATH_GET_VOLUME);
}

wxString GetResourceFilePath(const wxString& fileName)
{
    return wxFileName(GetResourcesDir(), fileName).GetFullPath();
}

wxString CombineFileNames(const wxString& baseFileName, const wxString& relativeFileName)
{
    wxFileName combined(baseFileName);
    const wxFileName relative(relativeFileName);
    // Base /a/b.txt with relative c/d.csv gives /a/c/d.csv: folders are added, the base's own name
    // is replaced.
    for (const wxString& dir : relative.GetDirs())
        combined.AppendDir(dir);
    combined.SetFullName(relative.GetFullName());
    return combined.GetFullPath();
}
