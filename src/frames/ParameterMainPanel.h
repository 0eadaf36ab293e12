#pragma once
// The centre panel of one parameter group: a header with the group's icon and name (and, for the
// commissioning group of a drive, the button that starts self-commissioning) over the group's
// parameter grid.
#include "frames/MainPanelWithGradient.h"

#include <wx/bitmap.h>

#include <cstdint>
#include <functional>
#include <memory>

class ParameterGrid;
class ParameterMenu;
class wxContextMenuEvent;
class wxMenu;

class ParameterMainPanel : public MainPanelWithGradient
{
public:
    static constexpr int ID_COMMISSIONING = 6046;
    static constexpr int ID_DOCUMENT_NOTIFY = 6047;
    static constexpr int kCommissioningGroup = 33;

    // Fills the panel's context menu for the panel and its document (the parameter menu's
    // "Export", "Data sets" and "Compare" entries); the menu is shown only when it has items.
    using MenuFiller = std::function<void(wxMenu& menu, wxWindow* panel, InverterDocument* document)>;
    // Replaces the filler; returns the previous one. The parameter menu's items at start.
    static MenuFiller SetMenuFiller(MenuFiller filler);

    ParameterMainPanel() = default;
    ParameterMainPanel(wxWindow* parent, InverterDocument* document, int group, const wxString& name);

    ~ParameterMainPanel() override;
    void RequestValues() override {}
    void SetDocument(InverterDocument* document) override;

    // The picture of the resources folder; invalid and silent when the file is missing, E1102
    // when it exists but is no picture.
    wxBitmap LoadIcon(const wxString& fileName);

    int GetGroup() const { return m_group; }
    ParameterGrid* GetGrid() const { return m_grid; }
    wxWindow* GetTitleText() const { return m_titleText; }

private:
    wxString GroupName() const;
    void OnCommissioning(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnDocumentNotify(wxCommandEvent& event);

    static MenuFiller s_menuFiller;

    int m_group = -1;
    ParameterGrid* m_grid = nullptr;
    wxWindow* m_titleText = nullptr;
    // The comparison commands of the parameter menu, served for the panel's top-level window.
    std::unique_ptr<ParameterMenu> m_menuHandler;

    wxDECLARE_ABSTRACT_CLASS(ParameterMainPanel);
    wxDECLARE_EVENT_TABLE();
};
