#include "params/DifferentParameterValuesDialog.h"

#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "params/ParameterGrid.h"
#include "params/core/ParameterFrameTexts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(DifferentParameterValuesDialog, wxDialog);

DifferentParameterValuesDialog::DifferentParameterValuesDialog(InverterDocument* document,
                                                               const std::vector<uint32_t>& ids,
                                                               wxWindow* parent, const wxString& name)
    : wxDialog(parent, wxID_ANY, ParameterFrameTexts::DifferentValuesTitle.GetText(), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
               name),
      m_document(document), m_ids(ids)
{
    SetAppIcon(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* message = new wxStaticText(this, wxID_ANY, ParameterFrameTexts::DifferentValuesMessage.GetText(),
                                     wxDefaultPosition, wxDefaultSize, 0, wxS("staticText"));
    sizer->Add(message, 0, wxEXPAND | wxALL, 10);

    m_grid = new ParameterGrid(this, wxS("grid"));
    m_grid->SetModeParValueList(m_document, m_ids);
    m_grid->SetMinSize(wxSize(100, 100));
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, qzx::StandardTexts::ButtonSave.GetText()), 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, qzx::StandardTexts::ButtonCancel.GetText()), 0, wxALL, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    m_grid->SetFocus();

    SetSize(400, 600);
    RestoreWindowPlacement(this);
}

DifferentParameterValuesDialog::~DifferentParameterValuesDialog()
{
    SaveWindowPlacement(this);
    m_document = nullptr;
}

int DifferentParameterValuesDialog::Ask(wxWindow* parent, InverterDocument& document,
                                        const std::vector<uint32_t>& ids)
{
    DifferentParameterValuesDialog dialog(&document, ids, parent, wxS("frame"));
    return dialog.ShowModal();
}
