#pragma once
// Asks before a file is saved whose parameters hold differing data sets: lists them in a grid,
// in the order given, and continues with Save (wxID_OK) or stops with Cancel.
#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class InverterDocument;
class ParameterGrid;

class DifferentParameterValuesDialog : public wxDialog
{
    wxDECLARE_CLASS(DifferentParameterValuesDialog);

public:
    DifferentParameterValuesDialog(InverterDocument* document, const std::vector<uint32_t>& ids,
                                   wxWindow* parent, const wxString& name);
    ~DifferentParameterValuesDialog() override;

    ParameterGrid* GetGrid() const { return m_grid; }

    // Shows the dialog for the save question of the document (name "frame": the placement is kept
    // under the class name) and returns the button that ended it.
    static int Ask(wxWindow* parent, InverterDocument& document, const std::vector<uint32_t>& ids);

private:
    void ShowEveryColumn();

    InverterDocument* m_document;
    ParameterGrid* m_grid = nullptr;
    std::vector<uint32_t> m_ids;
};
