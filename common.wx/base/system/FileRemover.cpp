/*
 * Scope guard for a file being written: the destructor and direct callers share Remove, which
 * closes the file before unlinking its path and then disarms itself, so a second call deletes
 * nothing.
 */
#include "common.wx/base/system/FileRemover.h"

#include <wx/file.h>

#include <unistd.h>

FileRemover::FileRemover(wxFile* file, const wxString& path)
    : m_file(file), m_path(path), m_armed(!path.empty())
{
}

FileRemover::~FileRemover()
{
    Remove();
}

void FileRemover::Remove()
{
    if (m_armed && !m_path.empty())
    {
        if (m_file && m_file->IsOpened())
            m_file->Close();
        ::unlink(m_path.fn_str());
    }
    Release();
}

void FileRemover::Release()
{
    m_file = nullptr;
    m_armed = false;
}
