#pragma once
// A plain top-level window with an AUI manager for window tests of the main frame's panes: it
// records every command text that reaches it, processed or posted.
#include "common.wx/gui/windows/qzxCommandEvent.h"

#include "gui/WindowShot.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <vector>

class PaneTestFrame : public wxFrame
{
public:
    explicit PaneTestFrame(const wxString& title, const wxSize& size = wxSize(720, 640))
        : wxFrame(nullptr, wxID_ANY, title, FreshFramePosition(), size)
    {
        m_manager.SetManagedWindow(this);
        Bind(qzxEVT_COMMAND, [this](qzxCommandEvent& event) { commands.push_back(event.GetCommand()); });
    }
    ~PaneTestFrame() override { m_manager.UnInit(); }

    // Docks the window at the side (wxLEFT or wxRIGHT) under the pane name.
    void Dock(wxWindow* window, int side, const wxString& name)
    {
        wxAuiPaneInfo pane;
        pane.Name(name).Caption(name).CloseButton(false);
        if (side == wxLEFT)
            pane.Left();
        else
            pane.Right();
        m_manager.AddPane(window, pane);
        window->Show();
        m_manager.Update();
    }
    wxAuiManager& Manager() { return m_manager; }
    // Detaches and destroys every docked window now, while the documents they know still live.
    void DestroyPanes()
    {
        wxAuiPaneInfoArray& panes = m_manager.GetAllPanes();
        while (!panes.IsEmpty())
        {
            wxWindow* window = panes[0].window;
            m_manager.DetachPane(window);
            window->Destroy();
        }
    }

    std::vector<wxString> commands;

private:
    wxAuiManager m_manager;
};
