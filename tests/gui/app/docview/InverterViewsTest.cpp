// The secondary views of a device document and the frame base they open.
#include "app/docview/InverterDocViewFrame.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterView.h"
#include "app/docview/InverterViewParameter.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/Document.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <memory>

namespace
{
// Makes the size of the inherited listener list readable, so a test can check that registrations
// went away. Entries count per registration, not per frame: one frame registered twice gives 2.
class ListenerCountingDocument : public InverterDocument
{
public:
    size_t ListenerCount() const { return m_valueListeners.size(); }
};

class MainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

class InverterViewsTest : public testing::Test
{
protected:
    // The main view is tied to both the document and the main frame before any test creates a
    // secondary view. It stays attached throughout, which also keeps the document from losing its
    // last view while others are deleted.
    void SetUp() override
    {
        mainFrame = new wxFrame(nullptr, wxID_ANY, "main", FreshFramePosition(), wxSize(300, 120));
        document = std::make_unique<ListenerCountingDocument>();
        mainView = new MainView;
        mainView->SetDocument(document.get());
        mainView->SetFrame(mainFrame);
        // Makers() hands out shared state that tests overwrite, so a copy is kept here and written
        // back in TearDown.
        saved = InverterView::Makers();
    }
    // The order matters. Secondary views go first, while the document they detach from still
    // exists. The main view is still attached then, so the document does not delete itself for
    // want of views and the unique_ptr stays its only owner.
    void TearDown() override
    {
        InverterView::Makers() = saved;
        InverterViewParameter::Maker() = nullptr;
        for (wxView* view : views)
        {
            view->Close(true);
            // Runs whatever Close returned, so a view that refuses to close is freed too.
            delete view;
        }
        document.reset();
        // The document is already gone, and its destructor does not reset the view's pointer.
        // Clearing it keeps the wxView destructor from removing itself from a dead document.
        mainView->SetDocument(nullptr);
        delete mainView;
        mainFrame->Destroy();
        // Destroy only queues a top-level window for deletion; yielding lets the pending deletions
        // run before the next test.
        for (int i = 0; i < 3; ++i)
            wxYield();
    }

    // A maker of plain frames that records the parent it was given.
    InverterView::FrameMaker Maker(const wxString& title)
    {
        return [this, title](wxWindow* parent, InverterDocument& doc, wxView* view) -> qzx::DocViewFrame*
        {
            // Recorded before the frame is built, so an empty list proves that no maker from here
            // was called.
            parents.push_back(parent);
            auto* frame = new InverterDocViewFrame(parent, title, &doc, view, wxDEFAULT_FRAME_STYLE, "frame");
            frame->SetPosition(FreshFramePosition());
            return frame;
        };
    }

    wxFrame* mainFrame = nullptr;
    MainView* mainView = nullptr;
    std::unique_ptr<ListenerCountingDocument> document;
    InverterView::FrameMakers saved;
    // Views that TearDown must close and delete. One that is deleted earlier, by its frame or by
    // the test, must not be in here, or it would be freed twice.
    std::vector<wxView*> views;
    std::vector<wxWindow*> parents;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(InverterViewsTest, KindsWithoutTheirFrameOpenNothingAndAskNothing)
{
    InverterView::Makers() = {}; // no frame registered
    for (int type = 0; type < 5; ++type)
    {
        InverterView* view = CreateInverterView(document.get(), type);
        views.push_back(view);
        EXPECT_EQ(nullptr, view->GetFrame()) << type;
    }
    // The parameter view has a maker of its own, which this test leaves unset. The view still gets
    // its name, as naming does not depend on a frame.
    views.push_back(CreateParameterView(document.get(), 1));
    EXPECT_EQ(nullptr, views.back()->GetFrame());
    EXPECT_EQ("paraAdmin", views.back()->GetViewName());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(InverterViewsTest, ViewOfAnotherDocumentOpensNothing)
{
    // Makers are registered for both kinds, so a missing frame below can only come from the
    // document's type.
    InverterView::Makers().byType[0] = Maker("Control");
    InverterViewParameter::Maker() = [](wxWindow*, InverterDocument&, int, int, wxView*) -> qzx::DocViewFrame*
    {
        ADD_FAILURE() << "no parameter frame for another document";
        return nullptr;
    };
    auto* plain = new qzx::Document;
    // Both views are created before either is deleted; with just one attached, deleting it would
    // destroy the document the second one needs.
    wxView* made[] = {CreateInverterView(plain, 0), CreateParameterView(plain, 0)};
    for (wxView* view : made)
    {
        EXPECT_EQ(nullptr, view->GetFrame());
        delete view; // the last one takes the document with it
    }
    EXPECT_TRUE(parents.empty());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(InverterViewsTest, UnknownTypeReportsTheDefaultCase)
{
    // Types 0 to 4 are the known kinds, so 5 is the first value past them. Unlike a known kind
    // without a maker, it produces a message.
    InverterView* view = CreateInverterView(document.get(), 5);
    views.push_back(view);
    EXPECT_EQ(nullptr, view->GetFrame());
    EXPECT_EQ("InverterView", view->GetViewName());
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].message.StartsWith("E99998")) << shown[0].message;
    EXPECT_NE(wxString::npos, shown[0].message.find("inverterView"));
}

TEST_F(InverterViewsTest, ViewOpensItsFrameUnderTheMainFrameWithItsName)
{
    InverterView::Makers().byType[1] = Maker("Actual Values");
    InverterView* view = CreateInverterView(document.get(), 1);
    views.push_back(view);
    auto* frame = dynamic_cast<InverterDocViewFrame*>(view->GetFrame());
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("actValues", view->GetViewName());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(std::vector<wxWindow*>{mainFrame}, parents);
    EXPECT_EQ(document.get(), GetInverterDocument(frame));

    // Closing the frame deletes the view and leaves the document and its main view.
    wxWeakRef<wxWindow> weakFrame(frame);
    // From here the frame's closing deletes the view, so TearDown must not see it. Had the
    // assertion above failed, the view would still be listed and cleaned up.
    views.clear();
    frame->Close();
    WaitFor([&] { return !weakFrame; });
    EXPECT_FALSE(weakFrame);
    EXPECT_EQ(1u, document->GetViews().GetCount());
    EXPECT_EQ(mainView, document->GetFirstView());
}

TEST_F(InverterViewsTest, OscilloscopeFrameFollowsTheDocumentBeingOnline)
{
    // Type 4 picks between two makers instead of using one fixed entry; the base title reveals
    // which one ran, since the view name is the same for both.
    InverterView::Makers().scopeOnline = Maker("online");
    InverterView::Makers().scopeOffline = Maker("offline");
    InverterView* offline = CreateInverterView(document.get(), 4);
    views.push_back(offline);
    ASSERT_NE(nullptr, offline->GetFrame());
    EXPECT_EQ("offline", static_cast<qzx::DocViewFrame*>(offline->GetFrame())->GetBaseTitle());
    EXPECT_EQ("oscilOnline", offline->GetViewName());

    document->SetPort("COM3");
    InverterView* online = CreateInverterView(document.get(), 4);
    views.push_back(online);
    ASSERT_NE(nullptr, online->GetFrame());
    EXPECT_EQ("online", static_cast<qzx::DocViewFrame*>(online->GetFrame())->GetBaseTitle());
    EXPECT_EQ("oscilOnline", online->GetViewName());
    document->SetPort(wxString());
}

TEST_F(InverterViewsTest, FrameLeavesTheListenersOfADocumentItNoLongerShows)
{
    InverterView::Makers().byType[0] = Maker("Control");
    InverterView* view = CreateInverterView(document.get(), 0);
    views.push_back(view);
    auto* frame = dynamic_cast<InverterDocViewFrame*>(view->GetFrame());
    ASSERT_NE(nullptr, frame);
    document->RegisterListener(frame, 1, 0x20001);
    document->RegisterListener(frame, 2, 0x20002);
    ListenerCountingDocument other;
    // Registered before the switch, so the count of 1 afterwards shows that SetDocument drops the
    // entries in the old document only.
    other.RegisterListener(frame, 3, 0x20001);
    ASSERT_EQ(2u, document->ListenerCount());

    frame->SetDocument(&other);
    EXPECT_EQ(0u, document->ListenerCount());
    EXPECT_EQ(1u, other.ListenerCount());
    EXPECT_EQ(&other, GetInverterDocument(frame));

    // Dying, the frame leaves the document it shows.
    frame->SetView(nullptr);
    // The link is cut on both sides before the delete, so TearDown does not close a view that
    // points to a dead frame.
    view->SetFrame(nullptr);
    delete frame;
    EXPECT_EQ(0u, other.ListenerCount());
}

TEST_F(InverterViewsTest, ParameterViewHandsTypeAndGroupToItsFrame)
{
    // Neither -5 is an expected result, so the checks cannot pass unless the maker ran and stored
    // its arguments.
    int mode = -5;
    int group = -5;
    InverterViewParameter::Maker() = [&](wxWindow* parent, InverterDocument& doc, int m, int g,
                                         wxView* view) -> qzx::DocViewFrame*
    {
        mode = m;
        group = g;
        return new InverterDocViewFrame(parent, "", &doc, view, wxDEFAULT_FRAME_STYLE, "frame");
    };
    struct Row
    {
        int type;
        const char* name;
    };
    // Type 2 has no name of its own and falls back to the generic one, yet its frame still opens
    // and receives mode 2. No group is passed, and the maker gets -1.
    for (const Row& row :
         {Row{0, "para"}, Row{1, "paraAdmin"}, Row{3, "MMIAdmin"}, Row{2, "InverterViewParameter"}})
    {
        InverterViewParameter* view = CreateParameterView(document.get(), row.type);
        views.push_back(view);
        EXPECT_NE(nullptr, view->GetFrame());
        EXPECT_EQ(row.name, view->GetViewName());
        EXPECT_EQ(row.type, mode);
        EXPECT_EQ(-1, group);
    }
}

namespace
{
// A view that refuses to close, or agrees and counts.
class AskedView : public wxView
{
public:
    explicit AskedView(bool agree) : m_agree(agree) {}
    void OnDraw(wxDC*) override {}
    bool OnClose(bool) override
    {
        ++asked;
        return m_agree;
    }
    int asked = 0;

private:
    bool m_agree;
};
} // namespace

TEST_F(InverterViewsTest, FrameCloseAsksItsViewAndStaysWhenRefused)
{
    auto* refusing = new AskedView(false);
    refusing->SetDocument(document.get());
    views.push_back(refusing);
    auto* frame = new InverterDocViewFrame(mainFrame, "refused", document.get(), refusing,
                                           wxDEFAULT_FRAME_STYLE, "frame");
    wxWeakRef<wxWindow> weakFrame(frame);
    EXPECT_FALSE(frame->Close());
    // Gives a wrongly queued deletion the chance to happen; without it the weak reference would
    // still be set and prove nothing.
    wxYield();
    EXPECT_TRUE(weakFrame);
    EXPECT_EQ(1, refusing->asked);

    // Without a view the frame goes at once.
    frame->SetView(nullptr);
    refusing->SetFrame(nullptr);
    EXPECT_TRUE(frame->Close());
    WaitFor([&] { return !weakFrame; });
    EXPECT_FALSE(weakFrame);
}
