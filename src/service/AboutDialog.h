#pragma once
// The program's name, version and build, the vendor notice and the product logo; the text can be
// copied.
#include <wx/dialog.h>
#include <wx/string.h>

class wxStaticBitmap;

class AboutDialog : public wxDialog
{
public:
    AboutDialog(wxWindow* parent, const wxString& title, const wxString& name);

    // Headline, blank line, description, blank line, vendor notice.
    const wxString& GetAboutText() const { return m_aboutText; }
    // Null when no logo file loads.
    wxStaticBitmap* GetLogo() const { return m_logo; }

private:
    void LoadLogo();
    void LinkLogo(const wxString& url);

    wxString m_aboutText;
    wxStaticBitmap* m_logo = nullptr;
};
