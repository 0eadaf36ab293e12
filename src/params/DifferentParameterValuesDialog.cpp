/*
 * Builds a resizable dialog around a parameter grid in its list mode, with Save and Cancel below.
 * The constructor sizes it in steps: the sizer's minimum, a default size, the width the columns
 * need, the height the screen allows and last the saved placement. Ask runs it modally on the
 * stack, and the destructor stores the placement again.
 */
#include "params/DifferentParameterValuesDialog.h"

#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "params/ParameterGrid.h"
#include "params/core/ParameterFrameTexts.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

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
    // The grid gets its columns here, before ShowEveryColumn adds up their widths.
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
    ShowEveryColumn();
    // On a lower screen it opens as high as the work area of its parent's display.
    const wxRect area = WorkAreaFor(parent ? parent->GetScreenRect() : GetScreenRect());
    // An empty area says nothing about the screen, so the height then stays. With a work area 560
    // high, a dialog 600 high shrinks to 560, but not below its minimum height.
    if (!area.IsEmpty() && GetSize().y > area.height)
        SetSize(GetSize().x, std::max(area.height, GetMinSize().y));
    // Last, so that the sizes computed above do not overwrite what it restores.
    RestoreWindowPlacement(this);
}

void DifferentParameterValuesDialog::ShowEveryColumn()
{
    // The dialog is there to compare the values: it opens as wide as the grid's columns need, a
    // vertical scroll bar beside them, within the screen.
    int columns = m_grid->GetRowLabelSize();
    for (int col = 0; col < m_grid->GetNumberCols(); ++col)
        columns += m_grid->GetColSize(col);
    const int needed =
        columns + m_grid->GetWindowBorderSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_grid);
    // The dialog grows by what the grid lacks, as the margins around the grid stay the same: a
    // grid 360 wide that needs 450 widens a dialog of 400 to 490, unless the screen is narrower.
    const int lacking = needed - m_grid->GetSize().x;
    if (lacking <= 0)
        return;
    // A window on no display gives -1; the first display stands in then.
    const wxRect screen =
        wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(this)))).GetClientArea();
    SetSize(std::min(GetSize().x + lacking, screen.width), GetSize().y);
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
