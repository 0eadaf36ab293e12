#include "ModalAnswers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

TEST(GuiHarness, FrameShowsWithItsSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness", wxDefaultPosition, wxSize(320, 200));
    frame->Show();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetSize().x, 320);
    frame->Destroy();
}

TEST(GuiHarness, ModalDialogIsAnsweredByTheHook)
{
    ModalAnswers::Get().ExpectAnswer(wxID_YES);
    wxDialog dialog(nullptr, wxID_ANY, "question");
    EXPECT_EQ(dialog.ShowModal(), wxID_YES);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
}

TEST(GuiHarness, WxAssertionBecomesTestFailure)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("gui harness check"), "gui harness check");
}
