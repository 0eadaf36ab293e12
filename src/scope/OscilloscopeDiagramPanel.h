#pragma once
// The diagram of one oscilloscope recording: grid, traces, zero markers, legend, scale read-outs,
// the bar of the visible range, times, date and comment, and a tooltip that reads out the samples.
// Copies, drags and exports itself as a bitmap; an update timer repaints it while the data changes.
#include "common.wx/base/numbers/TimeDisplayFormat.h"
#include "app/docview/MainPanel.h"
#include "scope/core/ScopeRepaintRule.h"
#include "scope/core/TraceReducer.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class OscilloscopeMenu;
class ScopeDisplayData;
class wxDC;

class OscilloscopeDiagramPanel : public MainPanel
{
public:
    static constexpr int ID_UPDATE_TIMER = 6004;
    static constexpr int kDefaultUpdateInterval = 100; // ms
    static constexpr int kMinimumSize = 250;
    // Below this client width or height only the background is drawn.
    static constexpr int kSmallestDiagram = 200;
    static constexpr int kEntryCount = 4;
    // Points per poly-line call: cairo strokes a few hundred points far faster than thousands.
    static constexpr size_t kPointsPerLine = 400;

    // One drawn channel.
    struct ScopeChannelEntry
    {
        int slot = -1;
        wxColour colour = *wxBLACK;
        wxString topText;
        wxString bottomText;
        wxString legendText;
        bool shown = false;
    };

    // The areas of the last drawing.
    struct DiagramLayout
    {
        wxRect plot;
        wxRect timeStrip;
        wxRect zeroStrip;
        wxRect legendCells[kEntryCount];
        wxRect rangeBar;
        wxRect commentLine;
        wxRect valueColumn;
    };

    // The panel keeps the scope data (not owned, may be null) and the document.
    OscilloscopeDiagramPanel(ScopeDisplayData* scope, InverterDocument* document, wxWindow* parent,
                             const wxString& name);
    ~OscilloscopeDiagramPanel() override;

    void RequestValues() override {}
    wxWindow* GetPaneWindow() override { return this; }
    // A null pointer stops the update timer.
    virtual void SetScopeData(ScopeDisplayData* scope);
    ScopeDisplayData* GetScopeData() const { return m_scope; }

    // The whole diagram in the panel's client size.
    void Draw(wxDC& dc);
    // The diagram as a bitmap of the client size.
    wxBitmap Render();
    void CopyToClipboard();
    void ExportImage();
    // One tick of the update timer.
    void OnUpdateTick();
    // Sets or removes the tooltip for the client point.
    void UpdateToolTip(const wxPoint& point);

    const DiagramLayout& GetLayout() const { return m_layout; }
    const ScopeChannelEntry& GetEntry(int index) const { return m_entries[index]; }
    int GetEntryCount() const { return m_entryCount; }
    int GetLineHeight() const { return m_lineHeight; }
    const ScopeRepaintRule& GetRepaintRule() const { return m_repaintRule; }
    wxTimer& GetUpdateTimer() { return m_timer; }
    OscilloscopeMenu& GetMenuHandler() { return *m_menu; }

private:
    void RefreshEntries();
    void ComputeLayout(wxDC& dc);
    void DrawEntries(wxDC& dc);
    void DrawTimes(wxDC& dc);
    void DrawTraces(wxDC& dc);
    void DrawGrid(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event) {}
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnExportImage(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    ScopeDisplayData* m_scope;
    wxTimer m_timer;
    DiagramLayout m_layout;
    TimeDisplayFormat m_timeFormat;
    ScopeChannelEntry m_entries[kEntryCount];
    struct DiagramColours
    {
        wxColour grid = *wxLIGHT_GREY;
        wxColour textBackground = *wxWHITE;
        wxColour text = *wxBLACK;
        wxColour rangeFrame = *wxLIGHT_GREY;
        wxColour rangeFill = *wxLIGHT_GREY;
        wxColour background = *wxWHITE;
        wxColour frame = *wxBLACK;
    } m_colours;
    int m_entryCount = 0;
    int m_lineHeight = 12;
    ScopeRepaintRule m_repaintRule;
    std::unique_ptr<OscilloscopeMenu> m_menu;
    wxWindow* m_topLevel = nullptr;
    TraceReducer m_reducer;
    std::vector<wxPoint> m_line;
    // The plot's background and grid, as last drawn for m_gridSize and m_gridColour.
    wxBitmap m_gridLayer;
    wxSize m_gridSize;
    wxColour m_gridColour;
    wxColour m_gridBackground;

    // Class information of its own, so that a checked cast tells it from the other centre panels.
    wxDECLARE_ABSTRACT_CLASS(OscilloscopeDiagramPanel);
    wxDECLARE_EVENT_TABLE();
};
