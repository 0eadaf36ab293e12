/*
 * Exercises document frames, view frames and their manager with real windows, most of it through
 * the DocView fixture's helpers. A frame that loses its document closes itself while another frame
 * remains, but the last one stays open with a bare title. Closing happens in two steps, the close
 * event at once and the deletion later in the event loop, so the tests check flags directly and
 * wait for weak references to turn null. SetUp and TearDown give each test its own configuration
 * and manager, and TearDown takes things apart in a fixed order.
 */
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ProgramVersion.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/docview/DocViewFrame.h"
#include "common.wx/gui/docview/Document.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/filehistory.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Opens the switches inherited from qzx::Document to the tests, which set Save and Save As
// independently of each other.
class TestDocument : public qzx::Document
{
public:
    void SetSwitches(bool save, bool saveAs)
    {
        m_saveEnabled = save;
        m_saveAsEnabled = saveAs;
    }
};

// Draws nothing and records how it was asked to close. OnClose destroys no window, so a test can
// look at the view and its frame afterwards.
class TestView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    bool OnClose(bool deleteWindow) override
    {
        closedWithWindow.push_back(deleteWindow);
        return true;
    }
    std::vector<bool> closedWithWindow;
};

class DocView : public testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name becomes the configuration's name, so tests do not read each
        // other's entries. DeleteAll then removes what an earlier run may have left under the same
        // name.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        manager = std::make_unique<qzx::DocManager>();
        // The template registers itself with the manager, which deletes it later, so no pointer is
        // kept. It gets no class infos and therefore cannot create documents, which is why
        // AddDocument builds them itself.
        new wxDocTemplate(manager.get(), "Test files", "*.tst", "", "tst", "TestDocument", "TestView");
    }
    void TearDown() override
    {
        // Frames already deleted during the test have turned null here and are skipped. Destroy
        // merely schedules a top-level window for deletion, and the yields below give the event
        // loop the chance to carry it out while the manager still exists.
        for (auto& frame : frames)
            if (frame)
                frame->Destroy();
        for (int i = 0; i < 3; ++i)
            wxYield();
        // A modified document would ask whether to save when the manager closes it, and no answer
        // is queued for such a dialog.
        for (wxDocument* document : documents)
            document->Modify(false);
        // Frames that are still registered let go of the manager before it is deleted.
        for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
            frame->ResetDocManager();
        manager.reset();
        // Set returns the previous configuration object and leaves its deletion to the caller. It
        // goes after the manager, which may still use it while being deleted.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }

    // A document with a view, known to the manager, its view the current one.
    template <class D>
    D* AddDocument(const wxString& title, TestView** viewOut = nullptr)
    {
        auto* document = new D;
        // A wxDocument finds its manager through its template, so the template is set before the
        // document is used. The fixture registers exactly one, hence the first in the list.
        document->SetDocumentTemplate(
            static_cast<wxDocTemplate*>(manager->GetTemplates().GetFirst()->GetData()));
        document->SetTitle(title);
        manager->AddDocument(document);
        auto* view = new TestView;
        // SetDocument also enters the view in the document's list of views, so the document and
        // the view know each other from here on.
        view->SetDocument(document);
        manager->ActivateView(view);
        documents.push_back(document);
        if (viewOut)
            *viewOut = view;
        return document;
    }
    qzx::DocFrame* MakeFrame()
    {
        auto* frame = new qzx::DocFrame(manager.get(), "main", "frame");
        frames.emplace_back(frame);
        return frame;
    }
    static wxString Bare() { return qzx::DocManager::GetAppTitleName() + " " + GetVersionText(); }
    // The answer the manager gives to the update-UI of a command: -1 left alone, 0 off, 1 on.
    int UpdateState(int id)
    {
        // The event starts without an enabled state, and GetSetEnabled turns true once a handler
        // calls Enable. That separates a command switched off from one nobody answered.
        wxUpdateUIEvent event(id);
        manager->ProcessEvent(event);
        return event.GetSetEnabled() ? (event.GetEnabled() ? 1 : 0) : -1;
    }

    std::unique_ptr<qzx::DocManager> manager;
    // Weak references in the order the frames were added. Tests wait on an index, such as
    // frames[1] for the second frame, until it turns null.
    std::vector<wxWeakRef<wxFrame>> frames;
    // Plain pointers: a document listed here must still be alive when TearDown clears its modified
    // flag.
    std::vector<wxDocument*> documents;
};

TEST_F(DocView, TitlesWithAndWithoutADocument)
{
    EXPECT_FALSE(qzx::DocManager::GetAppTitleName().empty());
    EXPECT_EQ(manager->MakeFrameTitle(nullptr), Bare());
    wxDocument* document = AddDocument<TestDocument>("Drive 1");
    EXPECT_EQ(manager->MakeFrameTitle(document), "Drive 1 - " + Bare());

    qzx::DocFrame* frame = MakeFrame();
    frame->SetDocument(document);
    EXPECT_EQ(frame->GetTitle(), "Drive 1 - " + Bare());
    EXPECT_EQ(qzx::DocFrame::FindFrameWithoutDocument(), nullptr);
    frame->SetDocument(nullptr);
    EXPECT_EQ(frame->GetTitle(), Bare());
    EXPECT_FALSE(frame->IsAutoClosing());
    EXPECT_EQ(qzx::DocFrame::FindFrameWithoutDocument(), frame);
}

TEST_F(DocView, FrameLosingItsDocumentClosesWhileAnotherIsOpen)
{
    qzx::DocFrame* first = MakeFrame();
    qzx::DocFrame* second = MakeFrame();
    ASSERT_EQ(qzx::DocFrame::GetFrames().size(), 2u);
    std::vector<bool> autoClosingSeen;
    // Records the flag at the moment of the close event, as the frame's own handling would see it.
    // Skip passes the event on; without it the frame would not close and the wait below would run
    // out.
    second->Bind(wxEVT_CLOSE_WINDOW,
                 [&autoClosingSeen, second](wxCloseEvent& event)
                 {
                     autoClosingSeen.push_back(second->IsAutoClosing());
                     event.Skip();
                 });
    second->SetDocument(nullptr);
    // One entry before any waiting shows that the close event is sent inside SetDocument, and
    // once. The deletion needs the event loop, hence the wait.
    EXPECT_EQ(autoClosingSeen, std::vector<bool>{true});
    EXPECT_TRUE(WaitFor([this] { return !frames[1]; }));
    EXPECT_EQ(qzx::DocFrame::GetFrames(), std::vector<qzx::DocFrame*>{first});

    // The first frame is now the last one left, so losing its document changes its title and
    // nothing else.
    first->SetDocument(nullptr);
    EXPECT_FALSE(first->IsAutoClosing());
    EXPECT_FALSE(first->IsBeingDeleted());
    EXPECT_EQ(first->GetTitle(), Bare());
}

TEST_F(DocView, FrameClosingItselfLeavesTheOtherDocumentsOpen)
{
    wxDocument* kept = AddDocument<TestDocument>("Drive 1");
    wxDocument* left = AddDocument<TestDocument>("Drive 2");
    qzx::DocFrame* first = MakeFrame();
    qzx::DocFrame* second = MakeFrame();
    first->SetDocument(kept);
    second->SetDocument(left);
    second->SetDocument(nullptr);
    EXPECT_TRUE(WaitFor([this] { return !frames[1]; }));
    // Just the frame goes: the document it had shown stays with the manager next to the other one.
    EXPECT_EQ(2u, manager->GetDocuments().size());
    EXPECT_EQ(kept, first->GetDocument());
}

TEST_F(DocView, FramesClosingThemselvesLeaveTheManagerAndTheLastFrameAlone)
{
    wxDocument* kept = AddDocument<TestDocument>("Kept");
    qzx::DocFrame* first = MakeFrame();
    qzx::DocFrame* second = MakeFrame();
    qzx::DocFrame* third = MakeFrame();
    second->SetDocument(nullptr);
    // The second is on its way out: the first is not the last, the third then is.
    first->SetDocument(nullptr);
    third->SetDocument(nullptr);
    // No event loop has run since the three SetDocument calls, so the closing frames can still be
    // asked for their flags. Their deletion follows in the wait.
    EXPECT_TRUE(second->IsAutoClosing());
    EXPECT_TRUE(first->IsAutoClosing());
    EXPECT_FALSE(third->IsAutoClosing());
    EXPECT_TRUE(WaitFor([this] { return !frames[0] && !frames[1]; }));
    EXPECT_EQ(qzx::DocFrame::GetFrames(), std::vector<qzx::DocFrame*>{third});
    EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
    EXPECT_EQ(manager->GetDocuments().GetFirst()->GetData(), kept);
    EXPECT_EQ(manager->GetTemplates().GetCount(), 1u);
}

TEST_F(DocView, DeletingTheManagerLeavesTheFramesWithoutIt)
{
    qzx::DocFrame* frame = MakeFrame();
    EXPECT_EQ(frame->GetDocumentManager(), manager.get());
    // Deletes the manager while the frame lives on. The reset in TearDown then finds an empty
    // pointer and does nothing.
    manager.reset();
    EXPECT_EQ(frame->GetDocumentManager(), nullptr);
    frame->SetDocument(nullptr);
    EXPECT_FALSE(frame->IsAutoClosing());
}

TEST_F(DocView, CascadeMovesByThirtyPerOtherFrame)
{
    qzx::DocFrame* only = MakeFrame();
    only->Move(100, 100);
    // No other frame exists, so the shift is zero.
    only->Cascade();
    EXPECT_EQ(only->GetPosition(), wxPoint(100, 100));
    MakeFrame();
    qzx::DocFrame* third = MakeFrame();
    third->Move(100, 100);
    third->Cascade();
    // Two other frames exist, so the shift is 2 * 30 = 60 both across and down: 100 + 60 = 160.
    EXPECT_EQ(third->GetPosition(), wxPoint(160, 160));
}

// Many frames, each placed as the program places a new main frame: from the first one's place on,
// cascaded. Past the end of the work area each still lies in it, at a place of its own.
TEST_F(DocView, CascadePastTheAreasEndKeepsEveryFrameInSight)
{
    const wxRect area = WorkAreaFor(wxRect(100, 100, 10, 10));
    ASSERT_FALSE(area.IsEmpty());
    // Half the work area is the lower limit for a frame's size, so a frame may be made smaller to
    // fit, but not below this.
    const wxSize smallest(area.width / 2, area.height / 2);
    std::vector<qzx::DocFrame*> placed;
    for (int i = 0; i < 40; ++i)
    {
        qzx::DocFrame* frame = MakeFrame();
        frame->SetMinSize(smallest);
        // Three quarters of the area leave little room for plain steps of 30. In an area 1000 wide
        // a frame is 750 wide and starts at 20, so seven steps end at 20 + 210 + 750 = 980 and an
        // eighth would pass the edge. Forty frames therefore reach well beyond the simple case.
        frame->SetSize(wxRect(area.GetPosition() + wxPoint(20, 20), area.GetSize() * 3 / 4));
        frame->Cascade();
        frame->Show();
        const wxRect rect = frame->GetRect();
        EXPECT_TRUE(area.Contains(rect))
            << i << ": " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        EXPECT_GE(rect.width, smallest.x);
        EXPECT_GE(rect.height, smallest.y);
        // Two frames count as lying on each other when both coordinates differ by less than 10.
        // Sharing a column is fine as long as the rows differ.
        for (const qzx::DocFrame* other : placed)
            EXPECT_FALSE(std::abs(other->GetPosition().x - rect.x) < 10 &&
                         std::abs(other->GetPosition().y - rect.y) < 10)
                << i << " lies on another frame at " << rect.x << "," << rect.y;
        placed.push_back(frame);
    }
}

TEST_F(DocView, SaveSwitchesDisableOnlyTheirOwnDocument)
{
    TestDocument* document = AddDocument<TestDocument>("Locked");
    // Marked as modified so that a disabled Save comes from the switch and not from a document
    // with nothing to save.
    document->Modify(true);
    document->SetSwitches(false, true);
    EXPECT_EQ(UpdateState(wxID_SAVE), 0);
    EXPECT_EQ(UpdateState(wxID_SAVEAS), 1);
    document->SetSwitches(true, false);
    EXPECT_EQ(UpdateState(wxID_SAVE), 1);
    EXPECT_EQ(UpdateState(wxID_SAVEAS), 0);

    // A plain wxDocument has no such switches. Adding it makes its view the current one, so the
    // locked document's settings must no longer count.
    wxDocument* plain = AddDocument<wxDocument>("Plain");
    plain->Modify(true);
    EXPECT_EQ(manager->GetCurrentDocument(), plain);
    EXPECT_EQ(UpdateState(wxID_SAVE), 1);
    EXPECT_EQ(UpdateState(wxID_SAVEAS), 1);
}

TEST_F(DocView, FileHistoryIsReadBackByANewManager)
{
    manager->AddFileToHistory("/tmp/first.tst");
    manager->AddFileToHistory("/tmp/second.tst");
    // The manager goes before the configuration object, so whatever it still writes on its way out
    // has a place to go.
    manager.reset();
    // The configuration is written to its file and read again from there.
    delete wxConfigBase::Set(nullptr);
    wxString entry;
    EXPECT_TRUE(qzx::GetAppConfig()->Read("/LastRun/Files/file1", &entry));
    // The file added last comes first: file1 is second.tst, and index 0 of the new manager's
    // history is the same entry.
    EXPECT_EQ(entry, "/tmp/second.tst");
    // Dropped once more, so the new manager has to load the history from the file and not from the
    // object just read.
    delete wxConfigBase::Set(nullptr);

    manager = std::make_unique<qzx::DocManager>();
    ASSERT_EQ(manager->GetHistoryFilesCount(), 2u);
    EXPECT_EQ(manager->GetHistoryFile(0), "/tmp/second.tst");
    EXPECT_EQ(manager->GetHistoryFile(1), "/tmp/first.tst");
}

TEST_F(DocView, ViewFrameTitleHasNoStarForAModifiedDocument)
{
    TestView* view = nullptr;
    wxDocument* document = AddDocument<TestDocument>("Motor", &view);
    auto* frame =
        new qzx::DocViewFrame(nullptr, "Parameters", wxDEFAULT_FRAME_STYLE, "frame", document, view);
    frames.emplace_back(frame);
    const wxString expected = "Motor - Parameters : " + qzx::DocManager::GetAppTitleName();
    EXPECT_EQ(frame->GetTitle(), expected);
    EXPECT_EQ(view->GetFrame(), frame);
    // Modify makes the document's first view refresh its frame's title, where wxView by default
    // appends a star. The title must come out unchanged.
    document->Modify(true);
    EXPECT_EQ(frame->GetTitle(), expected);
    frame->SetBaseTitle("Scope");
    EXPECT_EQ(frame->GetTitle(), "Motor - Scope : " + qzx::DocManager::GetAppTitleName());
    document->Modify(false);
    // The view lives until the manager closes its document, while TearDown destroys the frame
    // earlier. Both links are cut so that neither is left pointing to a deleted object.
    frame->SetView(nullptr);
    view->SetFrame(nullptr);
}

TEST_F(DocView, ExitClosesTheViewOrOnlyItsOwnFrame)
{
    qzx::DocFrame* main = MakeFrame();
    main->Show();
    auto* bare = new qzx::DocViewFrame(main, "Bare", wxDEFAULT_FRAME_STYLE, "frame", nullptr, nullptr);
    frames.emplace_back(bare);
    bare->Show();
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    // This frame has neither document nor view, so the exit command can close nothing but the
    // frame itself, and its parent must stay open.
    bare->GetEventHandler()->ProcessEvent(exit);
    EXPECT_TRUE(WaitFor([this] { return !frames[1]; }));
    EXPECT_FALSE(main->IsBeingDeleted());
    EXPECT_TRUE(main->IsShown());

    TestView* view = nullptr;
    wxDocument* document = AddDocument<TestDocument>("Viewed", &view);
    auto* viewed = new qzx::DocViewFrame(main, "Viewed", wxDEFAULT_FRAME_STYLE, "frame", document, view);
    frames.emplace_back(viewed);
    viewed->GetEventHandler()->ProcessEvent(exit);
    // With a view, the same command goes through the view's OnClose, and true asks it to take its
    // window along.
    EXPECT_EQ(view->closedWithWindow, std::vector<bool>{true});
    viewed->SetView(nullptr);
    view->SetFrame(nullptr);
}

// A modal dialog over a frame lives on the stack of the code that shows it. A frame closed while the
// dialog runs (as a rebuild of the main window for another access level closes it), or closed just
// before the dialog opens over it (a double-click that was on its way when the window closed), goes
// only once the dialog has returned, instead of being deleted, with the dialog among its children,
// in the dialog's idle time.
TEST_F(DocView, AFrameClosedUnderAModalDialogGoesOnceTheDialogReturns)
{
    const struct
    {
        const char* what;
        bool nested;      // the dialog lies over a dialog of the frame
        bool closedFirst; // the frame closes before the dialog shows
    } cases[] = {{"a dialog of the frame", false, false},
                 {"a dialog over a dialog of the frame", true, false},
                 {"a dialog opened over a closed frame", false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        qzx::DocFrame* frame = MakeFrame();
        frame->Show();
        const wxWeakRef<wxFrame> alive(frame);
        bool keptWhileShown = false; // the frame, closed, still there while the dialog runs
        {
            // Both dialogs are children of the frame but live on the stack, so this scope must end
            // before the frame is deleted, or the frame would delete stack objects. The inner
            // dialog is declared last and thus destroyed first, as it may be a child of the outer
            // one.
            wxDialog outer(frame, wxID_ANY, "outer");
            wxDialog dialog(c.nested ? static_cast<wxWindow*>(&outer) : frame, wxID_ANY, "over the frame");
            bool closed = false;
            int idlesAfterClose = 0;
            // The close, then idle time of the dialog's loop, which deletes the windows closed before.
            dialog.Bind(wxEVT_IDLE,
                        [&](wxIdleEvent& event)
                        {
                            // Idle events can also arrive outside the modal loop, where closing
                            // the frame or ending the dialog would make no sense.
                            if (!dialog.IsModal())
                                return;
                            // Keeps idle events coming without any user input, which the counting
                            // below relies on.
                            event.RequestMore();
                            if (!closed)
                            {
                                closed = true;
                                frame->Close(true);
                                return;
                            }
                            // The first two idle rounds after the close return here, and the third
                            // goes on. A frame deleted in the dialog's idle time would be gone by
                            // then.
                            if (++idlesAfterClose < 3)
                                return;
                            keptWhileShown = alive;
                            dialog.EndModal(wxID_OK);
                        });
            if (c.closedFirst)
            {
                // With the flag set beforehand, the idle handler skips its own close and starts
                // counting at once.
                closed = true;
                frame->Close(true);
            }
            // The idle handler ends the dialog by itself, so the queued answer names no button.
            ModalAnswers::Get().Expect([](wxDialog*) { return wxID_NONE; });
            dialog.ShowModal();
        }
        EXPECT_TRUE(keptWhileShown) << "the frame was deleted while its dialog ran";
        EXPECT_TRUE(WaitFor([&alive] { return !alive; })) << "the frame stays after its dialog returned";
    }
}

TEST_F(DocView, ClassNamesAsRegistered)
{
    EXPECT_STREQ(wxCLASSINFO(qzx::Document)->GetClassName(), L"Document");
    EXPECT_STREQ(wxCLASSINFO(qzx::DocManager)->GetClassName(), L"DocManager");
    EXPECT_STREQ(wxCLASSINFO(qzx::DocFrame)->GetClassName(), L"DocFrame");
    EXPECT_STREQ(wxCLASSINFO(qzx::DocViewFrame)->GetClassName(), L"DocViewFrame");
    // IsDynamic is false for a class without a creation function, so a view frame cannot be
    // created by its class name. The names above carry no namespace.
    EXPECT_FALSE(wxCLASSINFO(qzx::DocViewFrame)->IsDynamic());
}
} // namespace
