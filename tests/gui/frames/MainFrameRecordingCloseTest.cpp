// Closing the main window of the simulator demo after an oscilloscope recording: a recording that
// was never saved, finished or still running, is asked about as a changed file is; a saved one and
// one of a batch run are not. A running recording is asked about while it runs and stopped only when
// the user saves or discards it; a close that cannot be refused stops it first.
#include "app/document/InverterDocument.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "scope/OscilloscopeControlPanelOnline.h"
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
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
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
    std::vector<wxString> Questions(qzx::MessageRecorder& recorder)
    {
        std::vector<wxString> texts;
        for (const qzx::MessageRequest& request : recorder.Take())
            texts.push_back(request.message);
        return texts;
    }
    std::vector<wxString> Questions() { return Questions(messages); }
    // The button labels of each question shown since the last call.
    std::vector<std::vector<wxString>> Buttons(qzx::MessageRecorder& recorder)
    {
        std::vector<std::vector<wxString>> buttons;
        for (const qzx::MessageRequest& request : recorder.Take())
        {
            buttons.emplace_back();
            for (const wxString& label : request.labels)
                if (!label.empty())
                    buttons.back().push_back(label);
        }
        return buttons;
    }

    // The number of samples the oscilloscope shows; -1 when it shows none.
    long ShownSamples() const
    {
        long count = -1;
        wxString label = scope->GetControlPanel()->GetSamplesText()->GetLabel();
        return label.Trim(false).BeforeFirst(' ').ToLong(&count) ? count : -1;
    }
    wxString StartLabel() const { return scope->GetControlPanel()->GetStartButton()->GetLabel(); }
    // Whether the recording runs: the oscilloscope shows Stop and more samples than were recorded
    // before the call.
    bool RecordingGoesOn()
    {
        const ScopeDisplayData& data = *scope->GetScopeData();
        const uint64_t before = data.GetStoredCount();
        // Until its timer sees the recording, the panel shows the count it plans instead.
        const bool grows = WaitFor(
            [&]
            {
                const long shown = ShownSamples();
                return shown > long(before) && uint64_t(shown) <= data.GetStoredCount();
            });
        return grows && StartLabel() == "&Stop" &&
               document->GetScopeState() == InverterDocument::kScopeRecording;
    }
    // Answers the questions in turn (Cancel after the last answer), each after whenAsked ran.
    static qzx::MessageRecorder::AnswerFunction InTurn(std::vector<int> answers,
                                                       std::function<void()> whenAsked)
    {
        auto next = std::make_shared<size_t>(0);
        return [answers, whenAsked, next](const qzx::MessageRequest&)
        {
            whenAsked();
            const size_t index = (*next)++;
            return index < answers.size() ? answers[index] : int(wxID_CANCEL);
        };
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

TEST_F(MainFrameRecordingCloseTest, ARunningRecordingIsAskedAboutWhileItRunsAndAbortLetsItGoOn)
{
    ASSERT_TRUE(Record(60, InverterDocument::kScopeRecording));
    std::vector<bool> running;
    {
        qzx::MessageRecorder asking(InTurn({wxID_ABORT}, [&] { running.push_back(RecordingGoesOn()); }));
        ASSERT_FALSE(CloseMainWindow());
        EXPECT_EQ(Questions(asking), std::vector<wxString>{kQuestion});
    }
    EXPECT_EQ(running, std::vector<bool>{true});
    // What it records after the close that was aborted is kept.
    EXPECT_TRUE(RecordingGoesOn()) << ShownSamples() << " " << StartLabel();
    EXPECT_FALSE(document->HasUnsavedRecording());
    messages.QueueAnswer(wxID_CLOSE);
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_EQ(Questions(), std::vector<wxString>{kQuestion});
}

namespace
{
// An answer to the question about a running recording that stops it; the path the save flow's file
// dialog is given (empty: cancelled), whether the close may go on, and whether the stopped recording
// is still to be asked about.
struct StoppingAnswer
{
    const char* name;
    int answer;
    const char* file;
    bool mayClose;
    bool unsaved;
};
const StoppingAnswer kStoppingAnswers[] = {
    {"Save", wxID_SAVE, "running.invscope", true, false},
    {"SaveCancelled", wxID_SAVE, "", false, true},
    {"Discard", wxID_CLOSE, nullptr, true, false},
};
} // namespace

TEST_F(MainFrameRecordingCloseTest, SaveOrDiscardStopsARunningRecording)
{
    for (const StoppingAnswer& c : kStoppingAnswers)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Record(60, InverterDocument::kScopeRecording));
        const wxString path = c.file && *c.file ? wxString(folder) + "/" + c.file : wxString();
        if (c.file)
            AnswerFileDialog(path, 0);
        std::vector<bool> running;
        {
            qzx::MessageRecorder asking(InTurn({c.answer}, [&] { running.push_back(RecordingGoesOn()); }));
            // The question that the main window's close asks first.
            EXPECT_EQ(document->OnSaveModified(), c.mayClose);
            EXPECT_EQ(Questions(asking), std::vector<wxString>{kQuestion});
        }
        EXPECT_EQ(running, std::vector<bool>{true});
        EXPECT_EQ(document->GetScopeState(), InverterDocument::kScopeComplete);
        EXPECT_TRUE(WaitFor([&] { return StartLabel() == "&Reset"; })) << StartLabel();
        EXPECT_EQ(document->HasUnsavedRecording(), c.unsaved);
        if (!path.empty())
            EXPECT_TRUE(wxFileExists(path));
        // A new recording for the next answer.
        document->ControlOscilloscope(3, 0, 0, false, false, false);
        for (int i = 0; i < 3; ++i)
            wxYield();
    }
    EXPECT_TRUE(CloseMainWindow());
    EXPECT_TRUE(Questions().empty());
}

TEST_F(MainFrameRecordingCloseTest, AForcedCloseOffersNoAbortAndAsksUntilTheRecordingIsSavedOrDiscarded)
{
    ASSERT_TRUE(Record(60, InverterDocument::kScopeRecording));
    // Save with the file dialog cancelled asks again; Discard lets the close go on. The recording
    // was stopped before the first question.
    std::vector<int> states;
    qzx::MessageRecorder asking(
        InTurn({wxID_SAVE, wxID_CLOSE}, [&] { states.push_back(document->GetScopeState()); }));
    AnswerFileDialog(wxString());
    EXPECT_TRUE(CloseMainWindow(true));
    const std::vector<wxString> saveOrDiscard{"&Save and close", "&Discard and close"};
    EXPECT_EQ(Buttons(asking), (std::vector<std::vector<wxString>>{saveOrDiscard, saveOrDiscard}));
    const int complete = InverterDocument::kScopeComplete;
    EXPECT_EQ(states, (std::vector<int>{complete, complete}));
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
