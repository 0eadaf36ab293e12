#pragma once
#include "common.wx/gui/windows/DocumentLauncher.h"

#include <wx/string.h>

#include <vector>

// Records what the program would open instead of opening it; installs itself for its lifetime.
class LaunchRecorder : public qzx::DocumentLauncher
{
public:
    LaunchRecorder();
    ~LaunchRecorder() override;
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    bool OpenDocument(const wxString& path) override;
    bool OpenUrl(const wxString& url) override;

    std::vector<wxString> documents;
    std::vector<wxString> urls;
    // What the launches answer.
    bool answer = true;

private:
    qzx::DocumentLauncher* m_previous;
};
