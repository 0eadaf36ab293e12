/*
 * Routes the opening of documents and addresses through one replaceable pointer, falling back to
 * the wxWidgets launcher while none is installed.
 */
#include "common.wx/gui/windows/DocumentLauncher.h"

#include <wx/utils.h>

namespace qzx
{
namespace
{
class SystemLauncher final : public DocumentLauncher
{
public:
    bool OpenDocument(const wxString& path) override { return wxLaunchDefaultApplication(path); }
    bool OpenUrl(const wxString& url) override { return wxLaunchDefaultBrowser(url); }
};

SystemLauncher systemLauncher;
DocumentLauncher* installed = nullptr;
} // namespace

DocumentLauncher& DocumentLauncher::Get()
{
    return installed ? *installed : systemLauncher;
}

// Returning the previous launcher lets a caller put it back, so installations can nest. Only the
// pointer is kept: the launcher must live as long as it is installed.
DocumentLauncher* DocumentLauncher::Install(DocumentLauncher* launcher)
{
    DocumentLauncher* previous = installed;
    installed = launcher;
    return previous;
}

bool LaunchDocument(const wxString& path)
{
    return DocumentLauncher::Get().OpenDocument(path);
}

bool LaunchUrl(const wxString& url)
{
    return DocumentLauncher::Get().OpenUrl(url);
}
} // namespace qzx
