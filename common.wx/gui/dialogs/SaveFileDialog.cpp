/*
 * Runs the toolkit's file chooser in a loop until the user cancels or a usable path is settled.
 * ShowModal completes the typed path with the current filter's extension, asks before an existing
 * file would be replaced, and stores the outcome in m_completedPath. The three getters answer from
 * that member while it is set and from the chooser otherwise, so they give the completed name only
 * after ShowModal has returned wxID_OK.
 */
#include "common.wx/gui/dialogs/SaveFileDialog.h"

#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/ResText.h"

#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace qzx
{
ResText SaveFileDialog::QuestionReplaceFile("Application", "message.replaceFile",
                                            "File '$1' already exists. Do you want to replace it?");

SaveFileDialog::SaveFileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                               const wxString& defaultFile, const wxString& wildcard, long style,
                               const wxPoint& position, const wxSize& size, const wxString& name)
    : wxFileDialog(parent, message, defaultDir, defaultFile, wildcard, style, position, size, name)
{
}

int SaveFileDialog::ShowModal()
{
    // Drops the result of an earlier run, so that after a cancel the getters do not return the old
    // path.
    m_completedPath.clear();
    for (;;)
    {
        const int answer = wxFileDialog::ShowModal();
        if (answer != wxID_OK)
            return answer;
        const wxString typed = wxFileDialog::GetPath();
        // With the filter "Text|*.txt", a typed /a/report becomes /a/report.txt, while
        // /a/report.dat stays as it is.
        const wxString path = CompletePath(typed, FilterExtension(GetWildcard(), GetFilterIndex()));
        // The chooser asked for the typed name already; the completed one is another file.
        const bool ask = path != typed && HasFlag(wxFD_OVERWRITE_PROMPT) && wxFileName::Exists(path);
        if (!ask || ShowMessageDialog(GetParent(), QuestionReplaceFile.Format1(path), GetMessage(),
                                      MSG_YES | MSG_NO | MSG_FOCUS_NO | MSG_ICON_QUESTION) == wxID_YES)
        {
            m_completedPath = path;
            return answer;
        }
        // The chooser opens again with the completed name. If the user accepts it unchanged, path
        // equals typed and the question here is skipped, since the chooser's own prompt covers
        // that name.
        SetPath(path);
    }
}

wxString SaveFileDialog::GetPath() const
{
    return m_completedPath.empty() ? wxFileDialog::GetPath() : m_completedPath;
}

wxString SaveFileDialog::GetFilename() const
{
    return m_completedPath.empty() ? wxFileDialog::GetFilename() : wxFileName(m_completedPath).GetFullName();
}

wxString SaveFileDialog::GetDirectory() const
{
    return m_completedPath.empty() ? wxFileDialog::GetDirectory() : wxFileName(m_completedPath).GetPath();
}

wxString SaveFileDialog::FilterExtension(const wxString& wildcard, int index)
{
    // "description|patterns|description|patterns..."
    const wxArrayString parts = wxStringTokenize(wildcard, wxS("|"), wxTOKEN_RET_EMPTY_ALL);
    // Descriptions sit at even positions and patterns at odd ones: index 1 reads parts[3].
    const size_t at = 2 * static_cast<size_t>(index) + 1;
    if (index < 0 || at >= parts.size())
        return wxString();
    const wxString first = parts[at].BeforeFirst(';').Trim().Trim(false);
    if (!first.StartsWith(wxS("*.")))
        return wxString();
    const wxString extension = first.Mid(2);
    if (extension.empty() || extension.find_first_of(wxS("*?")) != wxString::npos)
        return wxString();
    return extension;
}

wxString SaveFileDialog::CompletePath(const wxString& path, const wxString& extension)
{
    // HasExt takes whatever follows the last dot: "v1.2" counts as having the extension "2" and
    // gets nothing appended.
    if (path.empty() || extension.empty() || wxFileName(path).HasExt())
        return path;
    return path + wxS(".") + extension;
}
} // namespace qzx
