/*
 * Swaps itself in as the program's document launcher and puts the previous one back, so recorders
 * must end in reverse order.
 */
#include "LaunchRecorder.h"

LaunchRecorder::LaunchRecorder() : m_previous(qzx::DocumentLauncher::Install(this)) {}

LaunchRecorder::~LaunchRecorder()
{
    qzx::DocumentLauncher::Install(m_previous);
}

bool LaunchRecorder::OpenDocument(const wxString& path)
{
    documents.push_back(path);
    return answer;
}

bool LaunchRecorder::OpenUrl(const wxString& url)
{
    urls.push_back(url);
    return answer;
}
