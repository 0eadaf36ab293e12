// Closing the main window of the simulator demo after an oscilloscope recording: a recording that
// was never saved, finished or still running, is asked about as a changed file is; a saved one and
// one of a batch run are not.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "scope/OscilloscopeFrameOnline.h"
#include "scope/OscilloscopeMenu.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace
{
const wxString kQuestion = "The oscilloscope recording has not been saved yet. Do you want to save it?";

class MainFrameRecordingCloseTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        frame = OpenSimulator();
        ASSERT_NE(frame, nullptr);
        document = frame->GetDocument();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        MainFrameTestKit::TearDown();
    }

    // Opens the oscilloscope, records the output frequency for the seconds as the user does and
    // waits until the recording is in the state (complete unless told).
    bool Record(double seconds = 1, int until = InverterDocument::kScopeComplete)
    {
        scope = StartRecording(frame, seconds);
        return scope && WaitFor([&] { return document->GetScopeState() == until; });
    }

    // Closes the main window as Alt+F4 does, or as the end of the session does when forced; true
    // when it went.
    bool CloseMainWindow(bool force = false)
    {
        wxWeakRef<MainFrame> alive(frame);
        frame->Close(force);
        WaitFor([&] { return !alive || !alive->IsBeingDeleted(); });
        for (int i = 0; i < 3; ++i)
            wxYield();
        if (alive)
            return false;
        frame = nullptr;
        document = nullptr;
        return true;
    }

    // The questions shown since the last call.
    std::vector<wxString> Questions()
    {
        std::vector<wxString> texts;
        for (const qzx::MessageRequest& request : messages.Take())
            texts.push_back(request.message);
        return texts;
    }
    // The button labels of each question shown since the last call.
    std::vector<std::vector<wxString>> Buttons()
    {
        std::vector<std::vector<wxString>> buttons;
        for (const qzx::MessageRequest& request : messages.Take())
        {
            buttons.emplace_back();
            for (const wxString& label : request.labels)
                if (!label.empty())
                    buttons.back().push_back(label);
        }
        return buttons;
    }

    qzx::MessageRecorder messages;
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    OscilloscopeFrameOnline* scope = nullptr;
};
} // namespace

TEST_F(MainFrameRecordingCloseTest, AFinishedRecordingIsAskedAboutAndAbortKeepsTheProgram)
{
    ASSERT_TRUE(Record());
    const int abortAnswers[] = {wxID_ABORT, wxID_CANCEL};
    for (int answer : abortAnswers)
    {
        messages.QueueAnswer(answer);
        ASSERT_FALSE(CloseMainWindow()) << answer;
        EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion}) << answer;
        ASSERT_EQ(frame->GetDocument(), document);
    }
    // Closing the document (File > Close) asks as well.
    messages.QueueAnswer(wxID_ABORT);
    ASSERT_FALSE(manager->CloseDocument(document));
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
    EXPECT_EQ(frame->GetDocument(), document);
    // Asked once more, the user lets it go.
    messages.QueueAnswer(wxID_CLOSE);
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
}

TEST_F(MainFrameRecordingCloseTest, SaveAndCloseSavesTheRecordingThenTheProgramEnds)
{
    ASSERT_TRUE(Record());
    const wxString path = wxString(folder) + "/closing.invscope";
    // The save flow's file dialog cancelled: nothing is saved and the program stays.
    messages.QueueAnswer(wxID_SAVE);
    AnswerFileDialog(wxString());
    ASSERT_FALSE(CloseMainWindow());
    EXPECT_EQ(Questions().size(), 1u);
    EXPECT_FALSE(wxFileExists(path));

    messages.QueueAnswer(wxID_SAVE);
    AnswerFileDialog(path, 0);
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
    EXPECT_TRUE(wxFileExists(path));
}

TEST_F(MainFrameRecordingCloseTest, DiscardAndCloseDropsTheRecording)
{
    ASSERT_TRUE(Record());
    messages.QueueAnswer(wxID_CLOSE);
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
}

TEST_F(MainFrameRecordingCloseTest, ARunningRecordingIsStoppedAndAskedAbout)
{
    ASSERT_TRUE(Record(60, InverterDocument::kScopeRecording));
    messages.QueueAnswer(wxID_ABORT);
    ASSERT_FALSE(CloseMainWindow());
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
    EXPECT_EQ(document->GetScopeState(), InverterDocument::kScopeComplete);
    EXPECT_TRUE(document->HasUnsavedRecording());
    messages.QueueAnswer(wxID_CLOSE);
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
}

TEST_F(MainFrameRecordingCloseTest, AForcedCloseOffersNoAbortAndAsksUntilTheRecordingIsSavedOrDiscarded)
{
    ASSERT_TRUE(Record(60, InverterDocument::kScopeRecording));
    // Save with the file dialog cancelled asks again; Discard lets the close go on.
    messages.QueueAnswer(wxID_SAVE);
    AnswerFileDialog(wxString());
    messages.QueueAnswer(wxID_CLOSE);
    EXPECT_TRUE(CloseMainWindow(true));
    const std::vector<wxString> saveOrDiscard{"&Save and close", "&Discard and close"};
    EXPECT_EQ(Buttons(), (std::vector<std::vector<wxString>>{saveOrDiscard, saveOrDiscard}));
}

TEST_F(MainFrameRecordingCloseTest, ADiscardedRecordingIsNotAskedAboutAgainLaterInTheSameClose)
{
    ASSERT_TRUE(Record());
    messages.QueueAnswer(wxID_CLOSE);
    ASSERT_TRUE(document->OnSaveModified());
    // A later question of the same close comes after event turns (another box's own loop).
    for (int i = 0; i < 3; ++i)
        wxYield();
    EXPECT_TRUE(document->OnSaveModified());
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(MainFrameRecordingCloseTest, ASavedRecordingClosesUnasked)
{
    ASSERT_TRUE(Record());
    const wxString path = wxString(folder) + "/saved.invscope";
    AnswerFileDialog(path, 0);
    wxCommandEvent save(wxEVT_MENU, OscilloscopeMenu::ID_SAVE_SCOPE_DATA);
    scope->GetEventHandler()->ProcessEvent(save);
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_TRUE(Questions().empty());
}

namespace
{
// Recordings the user is not asked about: one reset after it ended, and a finished one in a batch
// run.
enum class Unasked
{
    Reset,
    Batch,
};

class MainFrameUnaskedRecordingTest : public MainFrameRecordingCloseTest,
                                      public testing::WithParamInterface<Unasked>
{
};
} // namespace

TEST_P(MainFrameUnaskedRecordingTest, ClosesWithoutAQuestion)
{
    ASSERT_TRUE(Record());
    if (GetParam() == Unasked::Reset)
        document->ControlOscilloscope(3, 0, 0, false, false, false);
    if (GetParam() == Unasked::Batch)
        services.batch = true;
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_TRUE(Questions().empty());
}

INSTANTIATE_TEST_SUITE_P(MainFrameRecordingCloseTest, MainFrameUnaskedRecordingTest,
                         testing::Values(Unasked::Reset, Unasked::Batch),
                         [](const testing::TestParamInfo<Unasked>& info)
                         {
                             switch (info.param)
                             {
                             case Unasked::Reset:
                                 return std::string("Reset");
                             case Unasked::Batch:
                                 return std::string("Batch");
                             }
                             return std::string();
                         });
