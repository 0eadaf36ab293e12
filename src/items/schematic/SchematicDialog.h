#pragma once
// A modal dialog that shows a schematic of a document and opens the parameter groups and further
// schematics that its clickable items ask for.
#include <wx/dialog.h>

class InverterDocument;
class SchematicMainPanel;
class qzxCommandEvent;

class SchematicDialog : public wxDialog
{
    wxDECLARE_CLASS(SchematicDialog);

public:
    static constexpr long kNestedStyle =
        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLIP_CHILDREN;

    SchematicDialog(InverterDocument* document, const wxString& fileName, wxWindow* parent, wxWindowID id,
                    const wxString& title, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = kNestedStyle,
                    const wxString& name = wxDialogNameStr);
    ~SchematicDialog() override;

    SchematicMainPanel* GetPanel() const { return m_panel; }

private:
    void CreatePanel(const wxString& fileName);
    void OnCommand(qzxCommandEvent& event);

    InverterDocument* m_document;
    SchematicMainPanel* m_panel = nullptr;
};
