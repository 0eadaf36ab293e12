// Uses the value fonts in a window and a drawing, then shuts the toolkit down and exits. Built
// with AddressSanitizer: a font freed after the toolkit has gone shows up here.
#include "app/ValueFonts.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stattext.h>

#include <cstdio>

namespace
{
class FontsApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(FontsApp);

int main(int argc, char** argv)
{
    wxApp::SetInstance(new FontsApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Fonts");
    auto* changed = new wxStaticText(frame, wxID_ANY, "4711 rpm");
    changed->SetFont(GetModifiedOnlineFont());
    frame->Show();
    wxBitmap bitmap(100, 30);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(GetModifiedOfflineFont());
        dc.DrawText("4711 rpm", 0, 0);
        dc.SetFont(GetNormalFont());
        dc.DrawText("4711 rpm", 0, 15);
    }
    wxTheApp->Yield();
    frame->Destroy();
    wxTheApp->Yield();
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (ValueFonts::Exists())
    {
        std::puts("value fonts outlived the toolkit");
        return 1;
    }
    std::puts("value fonts released with the toolkit");
    return 0;
}
