// Closing with two main frames, each showing its own document: one frame closed by the user,
// every document closed by the document manager, and the manager deleted as the program ends.
#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewMain.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/panel.h>
#include <wx/weakref.h>

#include <vector>

namespace
{
// Both documents start out modified, so closing one raises a question that the recorder answers
// from its queue. Answers have to be queued before the close is called, in the order of the
// documents.
class MainFrameClosingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name goes into the configuration's name, so tests do not read each
        // other's settings. DeleteAll then drops what an earlier run of the same test left behind.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        wxTheApp->SetAppDisplayName("DREVANpc");
        services.developerFolder = "/nonexistent";
        DrevanDocumentServices::Reset();
        manager = new qzx::DocManager;
        templates = CreateDocumentTemplates(manager);
        MainFrameTestKit::WireMainView();
        // The parts are set back to their defaults before the two bars are replaced by plain
        // panels, which depend neither on the document nor on a device.
        MainFrame::GetParts() = MainFrame::Parts();
        MainFrame::GetParts().createSideBar = [](wxWindow* parent, InverterDocument*) -> wxWindow*
        { return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(120, 200)); };
        MainFrame::GetParts().createTaskBar = [](wxWindow* parent, InverterDocument*,
                                                 const wxString&) -> wxWindow*
        { return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(120, 200)); };

        // The frame is shown while there is no document yet. After both calls of Open there are
        // two frames in all, this one included, each with one document.
        auto* frame = new MainFrame(manager, "DREVANpc");
        frame->Move(FreshFramePosition());
        frame->Show();
        first = Open("first.inv");
        second = Open("second.inv");
    }

    void TearDown() override
    {
        // The manager is null here when the test has already deleted it. Its documents are gone
        // then, and the later delete of a null pointer does nothing.
        if (manager)
        {
            // In wxWidgets a forced close goes on whatever the answer is, but a modified document
            // may still ask. Clearing the flag first leaves nothing to ask about.
            for (wxObject* object : manager->GetDocuments())
                static_cast<wxDocument*>(object)->Modify(false);
            manager->CloseDocuments(true);
        }
        // Destroy merely queues a top-level window for deletion, so Settle has to run before the
        // manager that the frames refer to is deleted.
        for (MainFrame* frame : MainFrame::GetMainFrames())
            frame->Destroy();
        Settle();
        delete manager;
        InverterViewMain::ResetAccess();
        DrevanDocumentServices::Reset();
        MainFrame::GetParts() = MainFrame::Parts();
        // Set hands back the configuration object that was current and the caller then owns it,
        // hence the delete.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        ModalAnswers::Get().Reset();
    }

    // A ready, modified file document in a main frame of its own.
    InverterDocument* Open(const wxString& name)
    {
        // The cast of a null result is null as well, so the one check below covers a failed
        // creation and a document of another type.
        auto* document =
            dynamic_cast<InverterDocument*>(templates.parameter->CreateDocument(wxEmptyString, wxDOC_NEW));
        if (!document)
            return nullptr;
        document->SetReady();
        document->SetTitle(name);
        document->SetFilename("/nonexistent/" + name, true);
        document->Modify(true);
        return document;
    }

    static MainFrame* FrameOf(const wxDocument* document)
    {
        // The qualified call takes the base class's accessor in place of MainFrame's own. A
        // document without a frame gives null.
        for (MainFrame* frame : MainFrame::GetMainFrames())
            if (frame->qzx::DocFrame::GetDocument() == document)
                return frame;
        return nullptr;
    }

    // Lets destroyed frames go.
    static void Settle()
    {
        // Queued windows are deleted while events are processed. Further rounds take in the events
        // that an earlier round has posted.
        for (int i = 0; i < 3; ++i)
            wxYield();
    }

    size_t DocumentCount() const { return manager->GetDocuments().GetCount(); }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    // Owned by the fixture. A test that deletes it must set it to null, or TearDown would use it
    // again.
    qzx::DocManager* manager = nullptr;
    DocumentTemplates templates;
    InverterDocument* first = nullptr;
    InverterDocument* second = nullptr;
};

TEST_F(MainFrameClosingTest, ClosingOneFrameAsksOnceAndEndsOnlyItsDocument)
{
    MainFrame* firstFrame = FrameOf(first);
    MainFrame* secondFrame = FrameOf(second);
    ASSERT_NE(firstFrame, nullptr);
    ASSERT_NE(secondFrame, nullptr);
    ASSERT_NE(firstFrame, secondFrame);

    // Abort keeps the frame and its document.
    messages.QueueAnswer(wxID_ABORT);
    EXPECT_FALSE(secondFrame->Close(false));
    // The checks come after the events have run, so a frame wrongly queued for deletion would be
    // gone by then and noticed.
    Settle();
    EXPECT_EQ(messages.Take().size(), 1u);
    EXPECT_EQ(FrameOf(second), secondFrame);
    EXPECT_EQ(DocumentCount(), 2u);

    messages.QueueAnswer(wxID_CLOSE);
    // The raw pointer dangles once the frame is deleted, while the weak reference turns null and
    // can still be tested.
    wxWeakRef<MainFrame> closed(secondFrame);
    EXPECT_TRUE(secondFrame->Close(false));
    Settle();
    EXPECT_EQ(messages.Take().size(), 1u);
    EXPECT_FALSE(closed);
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(MainFrame::GetMainFrames(), std::vector<MainFrame*>{firstFrame});
    EXPECT_EQ(firstFrame->GetDocument(), first);
}

// The frame's close command comes while the close of its document asks its question (the command
// that a lost link posts, run by the box's loop): the close that asks goes on alone, and the document
// goes once.
TEST_F(MainFrameClosingTest, CloseCommandDuringTheClosesQuestionIsLeftToThatClose)
{
    MainFrame* frame = FrameOf(second);
    ASSERT_NE(frame, nullptr);
    int questions = 0;
    // This handler runs inside the question, while Close is still on the stack. It sends the
    // command during the first question alone; a second close started by it would ask again and
    // bring the count to 2.
    qzx::MessageRecorder asked(
        [&](const qzx::MessageRequest&)
        {
            if (++questions == 1)
            {
                wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
                close.SetEventObject(frame);
                frame->GetEventHandler()->ProcessEvent(close);
            }
            return int(wxID_CLOSE);
        });
    const wxWeakRef<MainFrame> closed(frame);
    EXPECT_TRUE(frame->Close(false));
    Settle();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(closed);
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(FrameOf(first)->GetDocument(), first);
}

TEST_F(MainFrameClosingTest, ClosingEveryDocumentLeavesOneEmptyFrame)
{
    messages.QueueAnswer(wxID_CLOSE);
    messages.QueueAnswer(wxID_CLOSE);
    EXPECT_TRUE(manager->CloseDocuments(false));
    Settle();
    EXPECT_EQ(messages.Take().size(), 2u);
    EXPECT_EQ(DocumentCount(), 0u);
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    // One of the two frames goes with its document and the other stays as an empty window, still
    // tied to the manager and not marked to close by itself.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames.front()->GetDocument(), nullptr);
    EXPECT_FALSE(frames.front()->IsAutoClosing());
    EXPECT_EQ(frames.front()->GetDocumentManager(), manager);
}

TEST_F(MainFrameClosingTest, AbortWhileClosingEveryDocumentKeepsTheRest)
{
    // The answers meet the documents in the order they were opened: the first one closes, the
    // second one aborts and is the one left.
    messages.QueueAnswer(wxID_CLOSE);
    messages.QueueAnswer(wxID_ABORT);
    EXPECT_FALSE(manager->CloseDocuments(false));
    Settle();
    EXPECT_EQ(messages.Take().size(), 2u);
    EXPECT_EQ(DocumentCount(), 1u);
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames.front()->GetDocument(), second);
}

TEST_F(MainFrameClosingTest, DeletingTheManagerAtExitClosesTheDocumentsOfBothFrames)
{
    // Without modified flags the deletion has nothing to ask, which the empty message list
    // confirms.
    first->Modify(false);
    second->Modify(false);
    // As the program ends: the manager goes while the frames still show their documents.
    delete manager;
    // Keeps TearDown from closing documents through the deleted manager.
    manager = nullptr;
    Settle();
    EXPECT_TRUE(messages.Take().empty());
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames.front()->GetDocument(), nullptr);
    // The surviving frame outlives the manager, so it must have let go of its pointer.
    EXPECT_EQ(frames.front()->GetDocumentManager(), nullptr);
}
} // namespace
