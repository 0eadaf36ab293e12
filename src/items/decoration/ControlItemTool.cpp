/*
 * Builds a clickable panel from one tool entry: its picture, its label and the menu command it
 * sends. Mouse events of the panel and of both children end in OnMouse, which keeps one hover
 * count for the three windows. The first enter pushes the status text and starts the tip timer;
 * the last leave is settled later in FinishLeave, which takes both back. A left release while
 * hovered queues the command to the top-level window. The destructor runs the same two hide
 * methods, so an item destroyed while hovered leaves neither text nor tip behind.
 */
#include "items/decoration/ControlItemTool.h"

#include "app/ToolData.h"
#include "app/core/CatalogueTexts.h"
#include "common.wx/gui/widgets/TipWindow.h"
#include "common.wx/gui/widgets/TransparentStaticBitmap.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "items/ControlItemFactory.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <utility>

DREVAN_CONTROL_ITEM_FACTORY(ControlItemTool, "Tool", wxTRANSPARENT_WINDOW)

wxBEGIN_EVENT_TABLE(ControlItemTool, ControlItem)
    EVT_PAINT(ControlItemTool::OnPaint)
    EVT_MOUSE_EVENTS(ControlItemTool::OnMouse)
    EVT_TIMER(ControlItemTool::ID_TIP_TIMER, ControlItemTool::OnTipTimer)
wxEND_EVENT_TABLE()

ControlItemTool::ControlItemTool(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItem(properties, document, parent, id, position, size, style, name),
      m_tipTimer(this, ID_TIP_TIMER)
{
    const wxString key = m_properties.GetAsString("tool", wxString());
    const ToolData tool(key);
    // Index 0 is taken as no such tool. Returning before SetOk leaves m_commandId at -1 and the
    // item without children.
    if (tool.GetIndex() == 0)
    {
        SetErrorText(CatalogueTexts::E1005.Format1(key));
        return;
    }
    m_commandId = tool.GetId();
    m_shortHelp = tool.GetShortHelp();
    m_longHelp = tool.GetLongHelp();
    const wxBitmap bitmap = tool.GetBitmap();
    if (!bitmap.IsOk())
    {
        SetErrorText(CatalogueTexts::E1102.Format3(key, tool.GetLabel(), tool.GetImageFileName()));
        return;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* picture = new qzx::TransparentStaticBitmap(this, bitmap, "staticBitmap");
    sizer->Add(picture, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);
    auto* label = new qzx::TransparentStaticText(this, tool.GetLabel(), "staticText");
    sizer->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The picture and the label behave as the item itself.
    for (wxWindow* child : {static_cast<wxWindow*>(picture), static_cast<wxWindow*>(label)})
        for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_UP})
            child->Bind(type, &ControlItemTool::OnMouse, this);
    SetSizer(sizer);
    // Fits the item to picture and label and makes that its minimum size; the width override below
    // has to come after it.
    sizer->SetSizeHints(this);
    // Qualified because Layout(double, int, int) of this class hides the wx Layout without
    // arguments.
    wxPanel::Layout();
    // Replaces the fitted width only, the height stays. The clamp turns 20000 into 16384 and -1
    // into 0; unclamped, SetSize would read -1 as "keep the current width".
    if (m_properties.Find("width"))
        SetSize(std::clamp<int32_t>(m_properties.GetAsLong("width", 0), 0, 16384), GetSize().y);
    SetOk();
}

ControlItemTool::~ControlItemTool()
{
    HideStatusText();
    HideTip();
}

void ControlItemTool::Layout(double scale, int x0, int y0)
{
    const wxSize size = GetSize();
    // An item without area, for example with "width" 0, is not placed.
    if (size.x <= 0 || size.y <= 0)
        return;
    PlaceByAnchor(scale, x0, y0);
}

// OnPaint draws no background, so wiping the raised border takes a repaint of the parent beneath.
// GetRect is in parent coordinates, as RefreshRect of the parent expects.
void ControlItemTool::RefreshInParent()
{
    if (wxWindow* parent = GetParent())
        parent->RefreshRect(GetRect());
}

void ControlItemTool::OnPaint(wxPaintEvent& event)
{
    (void)event;
    // A paint handler must create its wxPaintDC even when nothing is drawn, or Windows keeps
    // sending paint events.
    wxPaintDC dc(this);
    if (m_hoverCount > 0)
        DrawRaisedBorder(dc, wxRect(wxPoint(0, 0), GetClientSize()), 2);
}

void ControlItemTool::OnMouse(wxMouseEvent& event)
{
    // From panel to label with the leave first, the count goes 1, 0, 1: the enter clears
    // m_leavePending and FinishLeave finds nothing to do. With the enter first it goes 1, 2, 1 and
    // no leave becomes pending.
    if (event.Entering())
    {
        // An enter right after the last leave is the pointer moving between the item and its
        // picture or label (GTK sends the leave first): the item stays hovered.
        if (m_hoverCount++ == 0 && !std::exchange(m_leavePending, false))
        {
            if (wxWindow* parent = GetParent())
                parent->SetCursor(wxCursor(wxCURSOR_HAND));
            ShowStatusText();
            m_tipTimer.StartOnce(kTipDelayMs);
            Refresh();
        }
    }
    else if (event.Leaving())
    {
        // A leave without an enter (a grab ending) does not count below zero. The item is left
        // once the events queued with this leave brought no enter of another part of it.
        if (m_hoverCount > 0 && --m_hoverCount == 0 && !m_leavePending)
        {
            m_leavePending = true;
            CallAfter(&ControlItemTool::FinishLeave);
        }
    }
    else if (event.LeftUp())
    {
        HideTip();
        wxWindow* top = FindTopLevelParent(this);
        // A release that arrives while the pointer is elsewhere sends nothing. The event is
        // queued, so a command handler that destroys this item does not run inside OnMouse.
        if (top && m_hoverCount > 0)
            top->GetEventHandler()->AddPendingEvent(wxCommandEvent(wxEVT_MENU, m_commandId));
        return;
    }
    event.Skip();
}

void ControlItemTool::FinishLeave()
{
    // Taking the flag makes a second queued call return here; a flag already cleared means that an
    // enter took the leave back.
    if (!std::exchange(m_leavePending, false) || m_hoverCount > 0)
        return;
    if (wxWindow* parent = GetParent())
        parent->SetCursor(wxNullCursor);
    HideStatusText();
    HideTip();
    RefreshInParent();
}

void ControlItemTool::OnTipTimer(wxTimerEvent& event)
{
    (void)event;
    if (m_tip)
    {
        // Unbound first, so destroying the old tip does not call back into OnTipDestroyed.
        m_tip->Unbind(wxEVT_DESTROY, &ControlItemTool::OnTipDestroyed, this);
        m_tip->Destroy();
        m_tip = nullptr;
    }
    m_tip = new qzx::TipWindow(this, m_shortHelp, wxRect());
    m_tip->Bind(wxEVT_DESTROY, &ControlItemTool::OnTipDestroyed, this);
}

void ControlItemTool::OnTipDestroyed(wxWindowDestroyEvent& event)
{
    // Destroy events propagate from child windows, so only the tip's own may clear the pointer.
    if (event.GetEventObject() == m_tip)
        m_tip = nullptr;
    event.Skip();
}

void ControlItemTool::HideTip()
{
    // Without the stop, a timer still waiting would open a tip after the hover ended or the click
    // was made.
    m_tipTimer.Stop();
    if (m_tip)
    {
        qzx::TipWindow* tip = m_tip;
        m_tip = nullptr;
        tip->Unbind(wxEVT_DESTROY, &ControlItemTool::OnTipDestroyed, this);
        tip->Destroy();
    }
}

void ControlItemTool::ShowStatusText()
{
    auto* frame = dynamic_cast<wxFrame*>(FindTopLevelParent(this));
    if (frame && frame->GetStatusBar())
    {
        frame->GetStatusBar()->PushStatusText(m_longHelp, 0);
        // Set only after a real push: it records the one pop owed to the status bar.
        m_statusPushed = true;
    }
}

void ControlItemTool::HideStatusText()
{
    if (!m_statusPushed)
        return;
    // Cleared before the bar is looked up, so the debt ends even if the frame has no status bar
    // any more.
    m_statusPushed = false;
    auto* frame = dynamic_cast<wxFrame*>(FindTopLevelParent(this));
    if (frame && frame->GetStatusBar())
        frame->GetStatusBar()->PopStatusText(0);
}
