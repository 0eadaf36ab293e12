/*
 * Shows the access levels in a read-only list and stores the chosen one when OK is pressed.
 * Reading and writing go through a replaceable pair of functions shared by all instances, so the
 * dialog can work without the application object. List positions and levels differ by kFirstLevel,
 * which the constructor subtracts and OnOk adds back.
 */
#include "service/AccessLevelDialog.h"

#include "app/DREVANpc.h"
#include "app/core/AccessLevels.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "service/core/AccessLevelDialogTexts.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

AccessLevelDialog::LevelAccess& AccessLevelDialog::Access()
{
    // Created on first use and kept until the program ends. The application is looked up again at
    // each call: without one, reading gives the default level and writing does nothing.
    static LevelAccess access{[]
                              {
                                  const DREVANpc* app = DREVANpc::Find();
                                  return app ? app->GetAccessLevel() : kDefaultAccessLevel;
                              },
                              [](int level)
                              {
                                  if (DREVANpc* app = DREVANpc::Find())
                                      app->SetAccessLevel(level);
                              }};
    return access;
}

AccessLevelDialog::LevelAccess AccessLevelDialog::InstallLevelAccess(LevelAccess access)
{
    // The old pair is moved out before the new one is stored, so a caller can install a temporary
    // pair and later put back the returned one.
    LevelAccess previous = std::move(Access());
    Access() = std::move(access);
    return previous;
}

AccessLevelDialog::AccessLevelDialog(wxWindow* parent, const wxString& title, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, AccessLevelDialogTexts::Choose.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, "staticText"),
             0, wxEXPAND | wxALL, 10);
    m_levels = new wxComboBox(this, ID_LEVELS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY, wxDefaultValidator, "comboBox");
    top->Add(m_levels, 0, wxEXPAND | wxALL, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, qzx::StandardTexts::ButtonOk.GetText());
    ok->SetDefault();
    row->Add(ok, 0, wxALL, 10);
    row->Add(new wxButton(this, wxID_CANCEL, qzx::StandardTexts::ButtonCancel.GetText()), 0, wxALL, 10);
    top->Add(row, 0, wxEXPAND);
    SetSizer(top);
    top->SetSizeHints(this);

    // The order is the numbering: the first entry becomes level 2 and the last level 5. Moving an
    // entry would attach its name to another level.
    const qzx::ResText* names[] = {&CatalogueTexts::AccessLevelUser, &CatalogueTexts::AccessLevelOem,
                                   &CatalogueTexts::AccessLevelApplication,
                                   &CatalogueTexts::AccessLevelDeveloper};
    int level = kFirstLevel;
    for (const qzx::ResText* text : names)
        m_levels->Append(wxString::Format("%d : %s", level++, text->GetText()));
    // Level 4 selects index 2. A level outside the list, such as 1 with index -1, leaves nothing
    // selected.
    const int index = Access().get() - kFirstLevel;
    if (index >= 0 && index < static_cast<int>(m_levels->GetCount()))
        m_levels->SetSelection(index);

    SetAppIcon(this);
    // The width is settled first, so that the dialog is placed with its final size.
    FitWidthToTitle(this);
    PositionDialogOverParent(this);
    Bind(wxEVT_BUTTON, &AccessLevelDialog::OnOk, this, wxID_OK);
    ReturnOnListsPressesDefault(this);
}

void AccessLevelDialog::OnOk(wxCommandEvent&)
{
    const int index = m_levels->GetSelection();
    // Without a selection the level stays as it was, but the dialog still closes with OK.
    if (index != wxNOT_FOUND)
        Access().set(index + kFirstLevel);
    // The event is not skipped, so wxDialog's own OK handling does not run and the dialog has to
    // be closed here. This requires that it was shown modally.
    EndModal(wxID_OK);
}
