/*
 * Checks that a frame's placement is read from and written to the application configuration, and
 * that the exit function closes a frame politely. Each test works on a configuration of its own,
 * emptied before use and removed afterwards.
 */
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/widgets/FrameFunctions.h"

#include "gui/DialogDriver.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/weakref.h>

namespace
{
class FrameFunctions : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name becomes the configuration name, which keeps tests apart.
        // DeleteAll clears what an earlier run may have left.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
    }
    void TearDown() override
    {
        // Set returns the previous configuration object, which then belongs to the caller.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }
};

TEST_F(FrameFunctions, PlacementGoesThroughTheWindowsGroup)
{
    wxConfigBase* config = qzx::GetAppConfig();
    config->Write("/LastRun/Wndscope/XPosition", 150L);
    config->Write("/LastRun/Wndscope/YPosition", 120L);
    config->Write("/LastRun/Wndscope/Width", 420L);
    config->Write("/LastRun/Wndscope/Height", 310L);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "scope", wxPoint(10, 10), wxSize(300, 200),
                              wxDEFAULT_FRAME_STYLE, "scope");
    // Restoring the position leaves the size at 300 x 200; the full placement applies 420 x 310 as
    // well.
    EXPECT_TRUE(RestoreFramePosition(frame));
    EXPECT_EQ(frame->GetPosition(), wxPoint(150, 120));
    EXPECT_EQ(frame->GetSize(), wxSize(300, 200));
    EXPECT_TRUE(RestoreTopLevelPlacement(frame));
    EXPECT_EQ(frame->GetSize(), wxSize(420, 310));

    config->DeleteAll();
    frame->Show();
    WaitFor([frame] { return frame->IsShownOnScreen(); });
    EXPECT_TRUE(SaveTopLevelPlacement(frame));
    wxString state;
    EXPECT_TRUE(config->Read("/LastRun/Wndscope/State", &state));
    EXPECT_EQ(state, "normal");
    EXPECT_TRUE(config->HasEntry("/LastRun/Wndscope/Width"));
    frame->Destroy();
    wxYield();
}

TEST_F(FrameFunctions, ExitAsksTheFrameToCloseWithoutForce)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "doc");
    wxWeakRef<wxFrame> alive(frame);
    bool couldVeto = false;
    frame->Bind(wxEVT_CLOSE_WINDOW,
                [&couldVeto](wxCloseEvent& event)
                {
                    couldVeto = event.CanVeto();
                    // Skipping lets the default handler destroy the frame. Deletion is deferred,
                    // so the weak reference is polled until it becomes null.
                    event.Skip();
                });
    OnFrameExit(frame);
    EXPECT_TRUE(couldVeto);
    EXPECT_TRUE(WaitFor([&alive] { return !alive; }));
}
} // namespace
