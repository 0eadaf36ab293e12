#pragma once
// The device-information window of a document: the drive's identification and its operating
// data, each value the user may read.
#include "app/docview/InverterDocViewFrame.h"

#include <wx/arrstr.h>

#include <vector>

class ControlItem;
class InverterDocument;
class wxContextMenuEvent;
class wxPanel;

class DeviceInfoFrame : public InverterDocViewFrame
{
public:
    enum
    {
        ID_ADD_TO_SIDEBAR = 6001,
        ID_MANUALS = 6002,
        ID_FIRST_MANUAL = 6003,
    };
    static constexpr long kStyle = 0x20401C00;
    // The operating data, requested once the frame is built.
    static constexpr uint32_t kOperatingDataId = 0x40000;

    DeviceInfoFrame(wxWindow* parent, InverterDocument* document, wxView* view, const wxString& title,
                    const wxString& name);
    ~DeviceInfoFrame() override;

    void SetDocument(wxDocument* document) override;

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    int GetContextItem() const { return m_contextItem; }
    const wxArrayString& GetManualFiles() const { return m_manualFiles; }

private:
    void BuildLayout(InverterDocument* document);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);

    wxArrayString m_manualFiles;
    wxPanel* m_panel = nullptr;
    std::vector<ControlItem*> m_items;
    int m_contextItem = -1;

    wxDECLARE_CLASS(DeviceInfoFrame);
    wxDECLARE_EVENT_TABLE();
};
