#pragma once
#include <wx/fileconf.h>

#include <cstddef>
#include <functional>

namespace qzx
{
// A wxFileConfig kept in one file, read at construction and written back by Flush (and by the
// destructor) through a temporary file that replaces the old one, so a failed write never
// destroys the stored settings. Values are kept exactly: no environment variables are expanded.
//
// A file that cannot be read whole (it cannot be opened or read, it is larger than any settings
// file, or a line of it is not UTF-8 text, such as one with a zero byte) is read as far as it goes,
// line by line, and is never written: it keeps what it held. An entry whose name comes again later
// in its group is kept as a comment, so the file written holds each entry once. A file that cannot be written
// (a folder in its place, a file or folder without write permission) is left as it is. Each such problem is
// said once, through the problem handler.
class AtomicFileConfig : public wxFileConfig
{
public:
    // Far beyond any settings the program writes (3 kB with every window opened, some 30 kB with
    // every list full, 150 kB with every path as long as a path may be): a larger file is none of
    // its own and is not read, as one that cannot be read. The configuration takes a second for
    // 1 MB of groups, and much longer in a sanitized build.
    static constexpr size_t kLargestFile = 256 * 1024;

    explicit AtomicFileConfig(const wxString& filePath);
    ~AtomicFileConfig() override;

    bool Flush(bool currentOnly = false) override;
    bool RenameEntry(const wxString& oldName, const wxString& newName) override;
    bool RenameGroup(const wxString& oldName, const wxString& newName) override;
    bool DeleteEntry(const wxString& key, bool groupIfEmptyAlso = true) override;
    bool DeleteGroup(const wxString& key) override;
    bool DeleteAll() override;

    const wxString& GetFilePath() const { return m_filePath; }
    bool IsReadWhole() const { return m_readError == 0 && m_lineNotText == 0; }
    // Why the file was not read whole, else why it cannot be written; empty when neither.
    wxString GetProblem() const;
    // Takes each problem once as its message: the one found so far at once, a later failed write
    // when it happens. Without a handler a problem waits for one.
    void SetProblemHandler(std::function<void(const wxString&)> handler);

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override;
    bool DoWriteLong(const wxString& key, long value) override;
    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& buf) override;

private:
    struct Contents;
    static Contents ReadContents(const wxString& filePath);
    AtomicFileConfig(const wxString& filePath, const Contents& contents);

    bool Changed(bool changed);
    void Tell();

    wxString m_filePath;
    bool m_dirty = false;
    int m_readError = 0;      // errno of the failed read
    size_t m_lineNotText = 0; // the first line (from 1) that is not text
    int m_writeError = 0;     // errno of what keeps the file from being written
    bool m_told = false;
    std::function<void(const wxString&)> m_handler;
};
} // namespace qzx
