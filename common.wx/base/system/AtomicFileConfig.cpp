#include "common.wx/base/system/AtomicFileConfig.h"

#include "common.wx/base/system/AtomicFileWriter.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <memory>

namespace qzx
{
namespace
{
// The stored settings, or an empty stream when there are none yet.
std::unique_ptr<wxInputStream> OpenSettings(const wxString& path)
{
    wxLogNull quiet;
    if (wxFileName::FileExists(path))
    {
        auto file = std::make_unique<wxFileInputStream>(path);
        if (file->IsOk())
            return file;
    }
    return std::make_unique<wxMemoryInputStream>(nullptr, 0);
}
} // namespace

AtomicFileConfig::AtomicFileConfig(const wxString& filePath)
    : wxFileConfig(*OpenSettings(filePath)), m_filePath(filePath)
{
    SetExpandEnvVars(false);
}

AtomicFileConfig::~AtomicFileConfig()
{
    Flush();
}

bool AtomicFileConfig::Changed(bool changed)
{
    if (changed)
        m_dirty = true;
    return changed;
}

bool AtomicFileConfig::Flush(bool)
{
    if (!m_dirty || m_filePath.empty())
        return true;
    wxLogNull quiet;
    const wxFileName file(m_filePath);
    if (!wxFileName::DirExists(file.GetPath()) && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    wxMemoryOutputStream text;
    if (!Save(text, wxConvUTF8))
        return false;
    AtomicFileWriter out;
    if (!out.Open(m_filePath) ||
        !out.Write(text.GetOutputStreamBuffer()->GetBufferStart(), static_cast<size_t>(text.GetLength())) ||
        !out.Commit())
        return false;
    m_dirty = false;
    return true;
}

bool AtomicFileConfig::RenameEntry(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameEntry(oldName, newName));
}

bool AtomicFileConfig::RenameGroup(const wxString& oldName, const wxString& newName)
{
    return Changed(wxFileConfig::RenameGroup(oldName, newName));
}

bool AtomicFileConfig::DeleteEntry(const wxString& key, bool groupIfEmptyAlso)
{
    return Changed(wxFileConfig::DeleteEntry(key, groupIfEmptyAlso));
}

bool AtomicFileConfig::DeleteGroup(const wxString& key)
{
    return Changed(wxFileConfig::DeleteGroup(key));
}

bool AtomicFileConfig::DeleteAll()
{
    return Changed(wxFileConfig::DeleteAll());
}

bool AtomicFileConfig::DoWriteString(const wxString& key, const wxString& value)
{
    return Changed(wxFileConfig::DoWriteString(key, value));
}

bool AtomicFileConfig::DoWriteLong(const wxString& key, long value)
{
    return Changed(wxFileConfig::DoWriteLong(key, value));
}

bool AtomicFileConfig::DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf)
{
    return Changed(wxFileConfig::DoWriteBinary(key, buf));
}
} // namespace qzx
