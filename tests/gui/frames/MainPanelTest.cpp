/*
 * Checks what a MainPanel sets up when built and what it leaves behind in its documents. A minimal
 * subclass is created in a shown frame, and ItemTestDocument counts the registrations held for it.
 * Changing the document or destroying the panel must bring that count to zero.
 */
#include "app/docview/MainPanel.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace
{
class PlainPanel : public MainPanel
{
public:
    using MainPanel::MainPanel;
    void RequestValues() override {}
    wxWindow* GetPaneWindow() override { return this; }
};

class MainPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "main panel", FreshFramePosition(), wxSize(300, 200));
        frame->Show();
    }
    void TearDown() override { CloseTestWindow(frame); }

    // As members, both documents outlive TearDown, so they still exist when the frame closes with
    // any panel left in it.
    ItemTestDocument document;
    ItemTestDocument other;
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(MainPanelTest, CreatedHiddenWithTheCentrePanelStyle)
{
    auto* panel = new PlainPanel(frame, &document, "centre");
    EXPECT_FALSE(panel->IsShown());
    // Masked with kStyle, so that other style bits of the window don't matter; the two flags are
    // 0x80000 and 0x10000, together 0x90000.
    EXPECT_EQ(wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, panel->GetWindowStyleFlag() & MainPanel::kStyle);
    EXPECT_EQ(0x90000, MainPanel::kStyle);
    EXPECT_EQ("centre", panel->GetName());
    EXPECT_EQ(&document, panel->GetDocument());
    EXPECT_FALSE(panel->NeedsValues());
    EXPECT_EQ(0u, document.CountRegistrations(panel));
    panel->Destroy();
}

TEST_F(MainPanelTest, DestructionAndSetDocumentEndEveryRegistration)
{
    auto* panel = new PlainPanel(frame, &document, "centre");
    document.RegisterListener(panel, 6001, 0x70058);
    document.RegisterScopeListener(panel);
    document.AddRequestListenerFor(panel);
    EXPECT_EQ(3u, document.CountRegistrations(panel));

    panel->SetDocument(&other);
    EXPECT_EQ(0u, document.CountRegistrations(panel));
    EXPECT_EQ(0u, other.CountRegistrations(panel)); // registers nothing with the new one
    EXPECT_EQ(&other, panel->GetDocument());

    // Registers afresh with the second document, so that the zero after Destroy comes from two
    // registrations ended, not from none made.
    other.RegisterListener(panel, 6001, 0x70058);
    other.RegisterScopeListener(panel);
    panel->Destroy();
    EXPECT_EQ(0u, other.CountRegistrations(panel));
}
