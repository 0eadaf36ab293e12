/*
 * Paints a centre panel's gradient background and provides the frame of title and margins that
 * derived panels fill. A scrolled panel sits inside a wxScrolledWindow made just before it; that
 * wrapper is what the frame docks and destroys, while an unscrolled panel stands for itself.
 * Derived constructors call BeginFrame, add their content and finish with EndFrame, which sets the
 * sizer that RelayoutFrame relies on.
 */
#include "frames/MainPanelWithGradient.h"

#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "common.wx/gui/windows/DrawFunctions.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <wx/dcclient.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(MainPanelWithGradient, MainPanel);

wxBEGIN_EVENT_TABLE(MainPanelWithGradient, MainPanel)
    EVT_PAINT(MainPanelWithGradient::OnPaint)
wxEND_EVENT_TABLE()

const wxColour MainPanelWithGradient::kGradientTop(220, 222, 226);
const wxColour MainPanelWithGradient::kGradientBottom(238, 242, 245);
const wxColour MainPanelWithGradient::kPanelColour(232, 232, 232);

namespace
{
// Runs while the base class arguments are evaluated, because the wrapper has to exist before the
// panel can be created as its child.
wxWindow* WrapperOrParent(wxWindow* parent, bool scrolled)
{
    if (!scrolled)
        return parent;
    return new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, MainPanel::kStyle,
                                "panel");
}
} // namespace

MainPanelWithGradient::MainPanelWithGradient(InverterDocument* document, wxWindow* parent, bool scrolled,
                                             const wxString& name)
    : MainPanel(WrapperOrParent(parent, scrolled), document, name)
{
    if (scrolled)
    {
        // The cast holds because WrapperOrParent has just made this parent.
        m_wrapper = static_cast<wxScrolledWindow*>(GetParent());
        m_wrapper->SetScrollRate(kScrollRate, kScrollRate);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(this, 0, 0, 0);
        sizer->SetSizeHints(m_wrapper);
        m_wrapper->SetSizer(sizer);
        // The wrapper shows beyond the panel's edges, so it is painted by the same handler;
        // OnPaint tells the two apart by the event object.
        m_wrapper->Bind(wxEVT_PAINT, &MainPanelWithGradient::OnPaint, this);
    }
    SetBackgroundColour(kPanelColour);
}

wxWindow* MainPanelWithGradient::GetPaneWindow()
{
    return m_wrapper ? static_cast<wxWindow*>(m_wrapper) : this;
}

// Destroying the wrapper takes the panel with it as its child. Destroying the panel alone would
// leave an empty scrolled window behind.
bool MainPanelWithGradient::Destroy()
{
    if (m_wrapper)
        return m_wrapper->Destroy();
    return MainPanel::Destroy();
}

wxWindow* MainPanelWithGradient::CreateTitleText(const wxString& text)
{
    auto* title = new qzx::TransparentStaticText(this, text, "staticText");
    wxFont font = title->GetFont();
    // The fraction is cut off: 10 points become 12, 9 points become 10.
    font.SetPointSize(static_cast<int>(font.GetPointSize() * 1.2));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    title->SetFont(font);
    return title;
}

int MainPanelWithGradient::LetterHeight(wxWindow* window)
{
    return GetTextExtentSize(window, "M").y;
}

wxBoxSizer* MainPanelWithGradient::BeginFrame(wxWindow* title)
{
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(kFrameMargin, kFrameMargin);
    frame->Add(title, 0, wxLEFT | wxRIGHT, kFrameMargin);
    // The gap below the title is one letter high in the title's own font, so it grows with the
    // font.
    const int h = LetterHeight(title);
    frame->Add(h, h);
    return frame;
}

void MainPanelWithGradient::EndFrame(wxBoxSizer* frame)
{
    SetSizer(frame);
    RelayoutFrame();
}

void MainPanelWithGradient::RelayoutFrame()
{
    // Needs the sizer set by EndFrame. The panel takes its new size first, since the wrapper's
    // scroll range below is worked out from it.
    GetSizer()->SetSizeHints(this);
    Layout();
    if (m_wrapper)
    {
        m_wrapper->FitInside();
        m_wrapper->Layout();
    }
}

void MainPanelWithGradient::DrawGradient(wxDC& dc, const wxRect& paneRect)
{
    const int x = paneRect.x;
    const int y = paneRect.y;
    const int w = paneRect.width;
    const int h = paneRect.height;
    dc.GradientFillLinear(wxRect(x, y, w, kGradientHeight), kGradientTop, kGradientBottom, wxSOUTH);
    // Below the gradient the rest is filled with its end colour, starting on the gradient's last
    // row so that no gap shows. Both corner points belong to the rectangle, hence the -1.
    if (h > kGradientHeight)
        dc.GradientFillLinear(wxRect(wxPoint(x, y + kGradientHeight - 1), wxPoint(x + w - 1, y + h - 1)),
                              kGradientBottom, kGradientBottom, wxSOUTH);
}

void MainPanelWithGradient::OnPaint(wxPaintEvent& event)
{
    auto* painted = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!painted)
        painted = this;
    wxPaintDC dc(painted);
    // Panel and wrapper both use the pane window's client size, so the gradient has the same
    // extent on either.
    DrawGradient(dc, GetPaneWindow()->GetClientRect());
    // The plain content area with its raised border belongs to the panel itself and exists only
    // where a content sizer was set.
    if (painted != this || !m_contentSizer)
        return;
    const wxRect content(m_contentSizer->GetPosition(), m_contentSizer->GetSize());
    dc.SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(GetBackgroundColour(), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(content);
    DrawRaisedBorder(dc, content, 1);
}
