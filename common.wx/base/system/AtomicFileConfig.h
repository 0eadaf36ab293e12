#pragma once
#include <wx/fileconf.h>

namespace qzx
{
// A wxFileConfig kept in one file, read at construction and written back by Flush (and by the
// destructor) through a temporary file that replaces the old one, so a failed write never
// destroys the stored settings. Values are kept exactly: no environment variables are expanded.
class AtomicFileConfig : public wxFileConfig
{
public:
    explicit AtomicFileConfig(const wxString& filePath);
    ~AtomicFileConfig() override;

    bool Flush(bool currentOnly = false) override;
    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool groupIfEmptyAlso = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;

    const wxString& GetFilePath() const { return m_filePath; }

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf) override;

private:
    bool Changed(bool changed);

    wxString m_filePath;
    bool m_dirty = false;
};
} // namespace qzx
