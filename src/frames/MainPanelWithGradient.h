#pragma once
// A centre panel on a gradient background with a bold title and, when a subclass names its content
// sizer, a raised frame around the content; optionally inside a scroll wrapper, which is then the
// window the main frame docks.
#include "app/docview/MainPanel.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxBoxSizer;
class wxDC;
class wxPaintEvent;
class wxScrolledWindow;
class wxSizer;

class MainPanelWithGradient : public MainPanel
{
public:
    static constexpr int kGradientHeight = 400;
    static constexpr int kScrollRate = 20;
    // Margin of the common panel frame.
    static constexpr int kFrameMargin = 40;
    static const wxColour kGradientTop;
    static const wxColour kGradientBottom;
    static const wxColour kPanelColour;

    MainPanelWithGradient() = default;
    // With scrolled, the panel is created inside a new scroll wrapper named "panel" on the parent.
    MainPanelWithGradient(InverterDocument* document, wxWindow* parent, bool scrolled, const wxString& name);

    // The wrapper when scrolled, else the panel.
    wxWindow* GetPaneWindow() override;
    // Destroys the wrapper (and the panel with it) when scrolled.
    bool Destroy() override;

    // A transparent title on the panel, 1.2 times the font size, bold.
    wxWindow* CreateTitleText(const wxString& text);

    bool IsScrolled() const { return m_wrapper != nullptr; }
    wxSizer* GetContentSizer() const { return m_contentSizer; }

    // The background of a pane window whose client rectangle is given: the gradient over the
    // top 400 rows, the bottom colour from row 399 on.
    static void DrawGradient(wxDC& dc, const wxRect& paneRect);

protected:
    // The common panel frame: a vertical sizer with the top margin, the title between the side
    // margins and a spacer as high as "M" in the title's font. The content follows.
    wxBoxSizer* BeginFrame(wxWindow* title);
    // Applies the sizer's size hints, sets it and lays the panel out.
    void EndFrame(wxBoxSizer* frame);
    // Lays the panel out again after its content changed, and the wrapper around it.
    void RelayoutFrame();
    void SetContentSizer(wxSizer* sizer) { m_contentSizer = sizer; }
    // Height of "M" in the window's font.
    static int LetterHeight(wxWindow* window);

private:
    void OnPaint(wxPaintEvent& event);

    wxScrolledWindow* m_wrapper = nullptr;
    wxSizer* m_contentSizer = nullptr;

    wxDECLARE_ABSTRACT_CLASS(MainPanelWithGradient);
    wxDECLARE_EVENT_TABLE();
};
