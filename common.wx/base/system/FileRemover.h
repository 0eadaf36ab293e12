#pragma once
#include <wx/string.h>

class wxFile;

// Deletes a partly written file when it goes out of scope, unless the writer released it.
class FileRemover
{
public:
    FileRemover(wxFile* file, const wxString& path);
    ~FileRemover();
    FileRemover(const FileRemover&) = delete;
    FileRemover& operator=(const FileRemover&) = delete;

    // Closes the file (when there is one) and deletes the path, once; then the guard is released.
    void Remove();
    // The file is complete: nothing will be deleted.
    void Release();
    bool IsArmed() const { return m_armed; }

private:
    wxFile* m_file;
    wxString m_path;
    bool m_armed;
};
