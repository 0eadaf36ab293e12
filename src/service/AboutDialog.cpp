/*
 * Builds the about box in its constructor: the headline stands beside an optional logo, with the
 * description and vendor notice below. The same strings are joined into m_aboutText, which the
 * copy command and copy key read when used, so the shown and copied texts agree. The logo is
 * loaded from the service folder and, when a vendor address is configured, made to behave like a
 * link.
 */
#include "service/AboutDialog.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/ProgramVersion.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/DialogCopy.h"
#include "common.wx/gui/windows/DocumentLauncher.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "service/core/AboutTexts.h"
#include "service/core/ServiceFolder.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace
{
// resources/logo.png, else resources/logo.jpg; empty when neither exists.
wxString LogoPath()
{
    // The PNG is tried first and wins when both files exist.
    for (const char* name : {"logo.png", "logo.jpg"})
    {
        const wxFileName path(GetServiceFolder() + wxFILE_SEP_PATH + "resources", name);
        if (path.FileExists())
            return path.GetFullPath();
    }
    return wxString();
}

void EnsureImageHandlers()
{
    // The image class takes ownership of a handler added to it; the lookup avoids registering a
    // type twice when several dialogs are opened.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}
} // namespace

AboutDialog::AboutDialog(wxWindow* parent, const wxString& title, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name)
{
    // Without an application object the name stays empty and the dialog can still be built.
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString();
    const wxString vendor = CatalogueTexts::BrandVendorLong.GetText();
    const wxString headline = AboutTexts::Version.Format3(appName, GetVersionText(), GetBuildNumberText());
    const wxString lower = AboutTexts::Description.Format2(CatalogueTexts::BrandProduct.GetText(), vendor) +
                           "\n\n" + AboutTexts::Copyright.Format1(vendor);
    m_aboutText = headline + "\n\n" + lower;

    // GTK gives the window manager's menu no entries: Copy sits in a context menu.
    qzx::BindCopyCommand(this, [this] { return m_aboutText; });

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(::CreateTextSizer(this, headline), 0, wxEXPAND | wxALL, 10);
    row->Add(column, 1, wxEXPAND);
    // Has to run before the test below, since it is what sets m_logo; a null pointer leaves the
    // headline with the full row.
    LoadLogo();
    if (m_logo)
        row->Add(m_logo, 0, wxALL, 10);
    top->Add(row, 0, wxEXPAND);
    top->Add(::CreateTextSizer(this, lower), 0, wxALIGN_CENTER | wxALL, 10);
    // With the cancel id, wxDialog itself closes the box on a click or Escape, so no handler is
    // needed here.
    auto* ok = new wxButton(this, wxID_CANCEL, qzx::StandardTexts::ButtonOk.GetText());
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_CENTER | wxALL, 10);
    // Plain key events do not travel up to the parent window in wxWidgets, so the key is bound at
    // the button as well as the command at the dialog.
    qzx::BindCopyKey(ok, this, [this] { return m_aboutText; });
    SetSizer(top);
    top->SetSizeHints(this);

    // Replaces the title passed to the constructor.
    SetTitle(AboutTexts::Title.Format1(appName));
    SetAppIcon(this);
    PositionDialogOverParent(this);
}

void AboutDialog::LoadLogo()
{
    const wxString path = LogoPath();
    if (path.empty())
        return;
    EnsureImageHandlers();
    wxImage image;
    {
        // Silences wxWidgets' log output for this block only: an unreadable logo leaves m_logo
        // null without an error message.
        wxLogNull quiet;
        if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
            return;
    }
    // The dialog is the parent and destroys the control, so the pointer must not be deleted.
    m_logo = new wxStaticBitmap(this, wxID_ANY, wxBitmap(image), wxDefaultPosition, wxDefaultSize, 0,
                                "staticBitmap");
    const wxString url = CatalogueTexts::BrandVendorUrl.GetText();
    if (!url.empty())
        LinkLogo(url);
}

void AboutDialog::LinkLogo(const wxString& url)
{
    // The address is captured by value, because the handlers run long after the reference
    // parameter has gone. Skip lets the normal enter and leave handling continue.
    m_logo->Bind(wxEVT_ENTER_WINDOW,
                 [this, url](wxMouseEvent& event)
                 {
                     SetCursor(wxCursor(wxCURSOR_HAND));
                     m_logo->SetCursor(wxCursor(wxCURSOR_HAND));
                     m_logo->SetToolTip(url);
                     event.Skip();
                 });
    m_logo->Bind(wxEVT_LEAVE_WINDOW,
                 [this](wxMouseEvent& event)
                 {
                     // The null cursor takes back the hand and restores the default.
                     SetCursor(wxNullCursor);
                     m_logo->SetCursor(wxNullCursor);
                     m_logo->UnsetToolTip();
                     event.Skip();
                 });
    m_logo->Bind(wxEVT_LEFT_DOWN, [url](wxMouseEvent&) { qzx::LaunchUrl(url); });
}
