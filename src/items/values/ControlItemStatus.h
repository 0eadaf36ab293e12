#pragma once
// The drive-state display: a read-only text field following 0x70058.
#include "items/ControlItem.h"

class wxTextCtrl;

class ControlItemStatus : public ControlItem
{
public:
    // Notification id of the drive state.
    static constexpr int ID_VALUE = 6001;
    static constexpr uint32_t kDriveStateId = 0x70058;

    ControlItemStatus(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                      wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                      const wxString& name);

    void Layout(double scale, int x0, int y0) override;
    // Shows the drive state. (Not wxWindow::Update, which repaints.)
    void UpdateValue();
    wxTextCtrl* GetTextCtrl() const { return m_text; }

private:
    void OnValue(wxCommandEvent& event);

    wxTextCtrl* m_text = nullptr;
    int m_initialPointSize = 0;
    int m_initialWidth = 0;
    int m_initialHeight = 0;
};
