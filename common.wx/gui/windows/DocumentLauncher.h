#pragma once
#include <wx/string.h>

namespace qzx
{
// Opens documents and web addresses in the system's default programs. Every such opening goes
// through the current launcher, so that tests install a recorder and open nothing.
class DocumentLauncher
{
public:
    virtual ~DocumentLauncher() = default;

    // The document (a file path) in its default application; true when it was handed on.
    virtual bool OpenDocument(const wxString& path) = 0;
    // The web address (or a file path) in the default browser.
    virtual bool OpenUrl(const wxString& url) = 0;

    // The current launcher: the system's (wxLaunchDefaultApplication, wxLaunchDefaultBrowser)
    // unless another is installed.
    static DocumentLauncher& Get();
    // Installs a launcher (not owned); nullptr puts the system's back. Returns the one before.
    static DocumentLauncher* Install(DocumentLauncher* launcher);
};

// The current launcher's OpenDocument and OpenUrl.
bool LaunchDocument(const wxString& path);
bool LaunchUrl(const wxString& url);
} // namespace qzx
