#pragma once
// A modal dialog that shows a schematic of a document and opens the parameter groups and further
// schematics that its clickable items ask for.
#include <wx/dialog.h>
#include <wx/weakref.h>

class ControlItem;
class InverterDocument;
class SchematicMainPanel;
class qzxCommandEvent;
class wxContextMenuEvent;

class SchematicDialog : public wxDialog
{
    wxDECLARE_CLASS(SchematicDialog);

public:
    // The context menu's entry that copies an item to the side bar.
    static constexpr int ID_ADD_TO_SIDEBAR = 6150;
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
    // As large as the page with the margin at which the page keeps its own scale, at least as wide as
    // the title needs; the default size without a page.
    void FitToPage();
    void OnCommand(qzxCommandEvent& event);
    // Over an item with a value: "Add to sidebar". Elsewhere the panel's own handling (no menu).
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSidebar(wxCommandEvent& event);

    InverterDocument* m_document;
    SchematicMainPanel* m_panel = nullptr;
    wxWeakRef<ControlItem> m_menuItem;
};
