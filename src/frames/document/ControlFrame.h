/*
 * Declares a document view frame that keeps its control items in one list beside the panel. The
 * document and its updates come in through the two overrides, while one index records which item a
 * context menu concerns.
 */
#pragma once
// The manual-control window of a document: the control items of the drive's manual control in
// five sections.
#include "app/docview/InverterDocViewFrame.h"

#include <wx/arrstr.h>

#include <vector>

class ControlItem;
class InverterDocument;
class wxContextMenuEvent;
class wxPanel;
namespace qzx
{
class StatusBar;
}

class ControlFrame : public InverterDocViewFrame
{
public:
    enum
    {
        // Has the same number as kAddToSideBarId, the id that the shared item context menu sends;
        // the two must stay equal.
        ID_ADD_TO_SIDEBAR = 6001,
        ID_RESET_MANUAL_CONTROL = 6002,
        ID_MANUALS = 6003,
        ID_FIRST_MANUAL = 6004,
    };
    static constexpr long kStyle = 0x20401C00;

    ControlFrame(wxWindow* parent, InverterDocument* document, wxView* view, const wxString& title,
                 const wxString& name);
    ~ControlFrame() override;

    // Hands the document to the items too.
    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override;

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    int GetContextItem() const { return m_contextItem; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }

private:
    void BuildLayout(InverterDocument* document);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnResetManualControl(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxPanel* m_panel = nullptr;
    std::vector<ControlItem*> m_items;
    // Index into m_items, with -1 for no item.
    int m_contextItem = -1;
    qzx::StatusBar* m_statusBar = nullptr;

    wxDECLARE_CLASS(ControlFrame);
    wxDECLARE_EVENT_TABLE();
};
