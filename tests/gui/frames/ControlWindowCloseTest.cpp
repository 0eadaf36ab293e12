// The Control window of the simulated drive while its document closes: its items let go of the
// document before it is freed, whichever of them wx destroys first.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/document/ControlFrame.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "items/ControlItem.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"

#include <gtest/gtest.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <vector>

namespace
{
class ControlWindowCloseTest : public MainFrameTestKit
{
protected:
    // A click on the tool bar's "Control".
    static ControlFrame* ClickControl(MainFrame* frame)
    {
        wxToolBar* toolBar = frame->GetToolBar();
        if (!toolBar)
            return nullptr;
        const wxToolBarToolBase* tool = nullptr;
        for (size_t i = 0; i < toolBar->GetToolsCount(); ++i)
            if (toolBar->GetToolByPos(static_cast<int>(i))->GetLabel() == "Control")
                tool = toolBar->GetToolByPos(static_cast<int>(i));
        if (!tool)
            return nullptr;
        wxCommandEvent click(wxEVT_TOOL, tool->GetId());
        click.SetEventObject(toolBar);
        frame->GetEventHandler()->ProcessEvent(click);
        wxView* view = frame->GetDocument() ? frame->GetDocument()->FindView("control") : nullptr;
        return view ? dynamic_cast<ControlFrame*>(view->GetFrame()) : nullptr;
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            wxYield();
    }

    qzx::MessageRecorder messages;
};

std::vector<wxWeakRef<ControlItem>> Watch(const std::vector<ControlItem*>& items)
{
    return {items.begin(), items.end()};
}
} // namespace

TEST_F(ControlWindowCloseTest, FileCloseDetachesTheControlItemsBeforeTheDocumentGoes)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_TRUE(WaitFor([document] { return document->IsConnected(); }));
    ControlFrame* control = ClickControl(frame);
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(control->GetItems().empty());
    for (ControlItem* item : control->GetItems())
        EXPECT_EQ(item->GetDocument(), document);

    wxWeakRef<ControlFrame> window(control);
    const std::vector<wxWeakRef<ControlItem>> items = Watch(control->GetItems());
    document->Modify(false);
    wxCommandEvent close(wxEVT_MENU, MainFrameIds::ID_CLOSE);
    frame->GetEventHandler()->ProcessEvent(close);

    // The document is gone; the window waits for the next idle time to be destroyed.
    EXPECT_EQ(manager->GetDocuments().GetCount(), 0u);
    for (const wxWeakRef<ControlItem>& item : items)
    {
        if (item)
        {
            EXPECT_EQ(item->GetDocument(), nullptr) << item->GetNativeID();
        }
    }
    ASSERT_TRUE(WaitFor([&window] { return !window; }));
    Settle();
}

// The items of a window that outlives its document by wx's own order, without being told.
TEST_F(ControlWindowCloseTest, ItemsOfAWindowNotToldForgetAFreedDocument)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ControlFrame* control = ClickControl(frame);
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(control->GetItems().empty());
    wxWeakRef<ControlFrame> window(control);

    // The view lets go of its window without handing the window the document's end.
    wxView* view = document->FindView("control");
    ASSERT_NE(view, nullptr);
    view->SetFrame(nullptr);
    control->SetView(nullptr);
    document->Modify(false);
    wxCommandEvent close(wxEVT_MENU, MainFrameIds::ID_CLOSE);
    frame->GetEventHandler()->ProcessEvent(close);
    ASSERT_EQ(manager->GetDocuments().GetCount(), 0u);

    ASSERT_TRUE(window);
    EXPECT_EQ(control->GetDocument(), nullptr);
    for (ControlItem* item : control->GetItems())
        EXPECT_EQ(item->GetDocument(), nullptr) << item->GetNativeID();
    control->Destroy();
    ASSERT_TRUE(WaitFor([&window] { return !window; }));
    Settle();
}
