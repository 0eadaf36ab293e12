// The yardstick of the start-up benchmark: a plain wx program that shows a 1000 x 700 frame and
// prints one line at its first idle event, then ends.
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>

namespace
{
class FirstIdleFrame : public wxFrame
{
public:
    FirstIdleFrame() : wxFrame(nullptr, wxID_ANY, "first idle", wxDefaultPosition, wxSize(1000, 700)) {}

    void OnInternalIdle() override
    {
        wxFrame::OnInternalIdle();
        if (m_done)
            return;
        m_done = true;
        std::puts("first idle");
        std::fflush(stdout);
        CallAfter([this] { Close(true); });
    }

private:
    bool m_done = false;
};

class FirstIdleApp : public wxApp
{
public:
    bool OnInit() override
    {
        (new FirstIdleFrame)->Show();
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP(FirstIdleApp);
