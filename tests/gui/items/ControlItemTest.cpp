/*
 * Builds control items from a kind name and a property map, inside a frame that is really shown,
 * and checks what comes out: type, size, position, colours, fonts, error texts and registrations.
 * A test first sets the properties of an object id in the test document, then creates the item,
 * since items read the document while they are created. Later changes reach an item through a
 * notification that the event loop has to handle. A wrong attribute still gives an item, with
 * IsOk() false and mostly an error text, whereas an unknown kind name gives a null pointer.
 */
#include "items/ControlItem.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/TransparentStaticText.h"
#include "items/ControlItemFactory.h"
#include "items/ControlItemRegistry.h"
#include "items/decoration/ControlItemSpacer.h"
#include "items/values/ControlItemStatus.h"
#include "items/values/ControlItemText.h"
#include "params/DataObjectZRPNativeID.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <set>
#include <vector>

namespace
{
// An upper bound for the registry: a factory whose name is not spelled exactly like an entry here
// fails the first test. The case counts too, as in "EditwithLabel" with its small w.
const char* const kKindNames[] = {"BarGraph",
                                  "Dummy",
                                  "ListCtrlError",
                                  "Gauge",
                                  "Image",
                                  "ItemPCOnOff",
                                  "CtrlItemPCSetpoint",
                                  "ControlItemPushButton",
                                  "Rect",
                                  "ItemSetpointController",
                                  "Spacer",
                                  "Status",
                                  "Text",
                                  "TimeGraph",
                                  "Timer",
                                  "Tool",
                                  "ChoiceWithLabel",
                                  "EditwithLabel",
                                  "ItemWithLed",
                                  "XYGraph",
                                  "XYTimeGraph"};

// Each value goes in as text, numbers and ids included, so the items' own parsing is part of what
// the tests exercise.
PropertyMap Map(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    PropertyMap map;
    for (const auto& [key, value] : entries)
        map.SetString(key, value);
    return map;
}

// The items are child windows of the panel, so the tests need not delete them. TearDown runs
// before the members are destroyed, which means that the document and the message recorder still
// exist while the frame is being closed.
class ControlItemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "items", FreshFramePosition(), wxSize(400, 300));
        panel = new wxPanel(frame, wxID_ANY);
        frame->Show();
        // Show() can return before the window system has put the frame on the screen, hence the
        // wait before a test creates its items.
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        // The hook is static and outlives the test that sets it. The drag test installs a lambda
        // that refers to its own local variables, and a later drag would call it after these are
        // gone.
        ControlItem::SetDragDropHook({});
        CloseTestWindow(frame);
    }

    // Without a document argument the item gets a null document, which some tests use as the case
    // to check. The result is null for an unknown kind, so look at it before using it.
    ControlItem* Create(const wxString& kind, const PropertyMap& map, InverterDocument* doc = nullptr)
    {
        return CreateControlItem(kind, map, doc, panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                 "ControlItem");
    }

    qzx::MessageRecorder messages;
    ItemTestDocument document;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};
} // namespace

TEST_F(ControlItemTest, RegistryHoldsOnlyTheKindNamesEachOnce)
{
    // The set answers whether a name is known. The multiset keeps duplicates, so a kind registered
    // twice gives a count of 2 and fails the check below, where a plain set would hide it.
    const std::set<wxString> known(std::begin(kKindNames), std::end(kKindNames));
    std::multiset<wxString> registered;
    for (const ControlItemFactory* factory : ControlItemRegistry::GetFactories())
    {
        EXPECT_EQ(1u, known.count(factory->GetName())) << factory->GetName();
        registered.insert(factory->GetName());
    }
    // These seven have to be registered. The other listed names may be absent without failing the
    // test.
    for (const char* name : {"Dummy", "Image", "Rect", "Spacer", "Status", "Text", "Tool"})
        EXPECT_EQ(1u, registered.count(name)) << name;
}

TEST_F(ControlItemTest, KindNamesAreExact)
{
    // The lookup respects case, and an unknown or empty name gives null rather than a placeholder.
    EXPECT_EQ(nullptr, Create("text", Map({{"label", "x"}})));
    EXPECT_EQ(nullptr, Create("", Map({})));
    ControlItem* text = Create("Text", Map({{"label", "x"}}));
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(text->IsOk());
    EXPECT_TRUE(dynamic_cast<ControlItemText*>(text));
}

TEST_F(ControlItemTest, PlaceholderForAnIdWithoutKind)
{
    // Two functions with different answers: this one gives null when there is no document, while
    // CreateControlItemOrDummy makes a placeholder for an id that the document does not hold.
    EXPECT_EQ(nullptr, CreateDefaultControlItem(nullptr, 0x30001, panel, wxID_ANY, wxDefaultPosition,
                                                wxDefaultSize, 0, "ControlItem", PropertyMap()));
    // The document does not hold the id.
    ControlItem* item =
        CreateControlItemOrDummy(0x30001, &document, panel, wxID_ANY, wxDefaultPosition, wxSize(50, 50), 0,
                                 "ControlItem", Map({{"layout", "sidebar"}}));
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->IsOk());
    EXPECT_FALSE(item->IsListed());
    EXPECT_FALSE(item->NeedsValues());
    // The requested 50 x 50 is ignored, so the placeholder takes no room on the panel.
    EXPECT_EQ(wxSize(0, 0), item->GetSize());
    // The requested id is kept as "valueid" and not as "paramobjid", which is why the native id
    // below stays 0. The caller's own properties, here "layout", survive beside it.
    EXPECT_EQ(0x30001u, item->GetProperties().GetAsULong("valueid", 0));
    EXPECT_FALSE(item->GetProperties().Find("paramobjid"));
    EXPECT_EQ("sidebar", item->GetProperties().GetAsString("layout"));
    EXPECT_EQ(0u, item->GetNativeID());
}

TEST_F(ControlItemTest, BackgroundAttribute)
{
    ControlItem* transparent = Create("Text", Map({{"label", "x"}, {"background", "transparent"}}));
    EXPECT_TRUE(transparent->IsTransparent());
    // With wxBG_STYLE_PAINT the system does not erase the background and the paint handler has to
    // draw it. An item without the attribute keeps the system style and has the panel's colour.
    EXPECT_EQ(wxBG_STYLE_PAINT, transparent->GetBackgroundStyle());
    ControlItem* plain = Create("Text", Map({{"label", "x"}}));
    EXPECT_FALSE(plain->IsTransparent());
    EXPECT_EQ(wxBG_STYLE_SYSTEM, plain->GetBackgroundStyle());
    EXPECT_EQ(panel->GetBackgroundColour(), plain->GetBackgroundColour());
    ControlItem* red = Create("Text", Map({{"label", "x"}, {"background", "#ff0000"}}));
    EXPECT_EQ(wxColour(255, 0, 0), red->GetBackgroundColour());
    // The spacer keeps its colour whatever "background" says.
    ControlItem* spacer = Create("Spacer", Map({{"background", "transparent"}}));
    EXPECT_EQ(ControlItemSpacer::GetSpacerColour(), spacer->GetBackgroundColour());
    // With neither "width" nor "height" given, the spacer falls back to 100 x 30.
    EXPECT_EQ(wxSize(100, 30), spacer->GetBestSize());
}

TEST_F(ControlItemTest, BaseLayoutScalesAndPlacesByAnchor)
{
    ControlItem* spacer = Create(
        "Spacer", Map({{"width", "101"}, {"height", "40"}, {"x", "100"}, {"y", "50"}, {"anchor", "center"}}));
    const wxPoint origin = ControlItem::LayoutPosition(panel);
    spacer->Layout(1.5, origin.x, origin.y);
    // 101 * 1.5 is 151.5 and is cut to 151, not rounded up; 40 * 1.5 is 60.
    EXPECT_EQ(wxSize(151, 60), spacer->GetSize());
    // The anchor point is scaled first, (100, 50) to (150, 75), then half of the scaled size is
    // taken off: 151 / 2 is 75 in integers and 60 / 2 is 30, which gives (75, 45).
    EXPECT_EQ(wxPoint(150 - 75, 75 - 30), spacer->GetPosition());
    // The way back from the position to the origin has to allow for the anchor and for the same
    // integer halves, or the origin would drift by a pixel.
    EXPECT_EQ(origin, spacer->GetLayoutOrigin(1.5));

    // "scaling" set to "no" freezes the size but not the place: the 33 x 22 set by hand stays,
    // while the position becomes 10 * 2 + 5 = 25 and 20 * 2 + 7 = 47.
    ControlItem* fixed =
        Create("Spacer", Map({{"width", "101"}, {"scaling", "no"}, {"x", "10"}, {"y", "20"}}));
    fixed->SetSize(33, 22);
    fixed->Layout(2.0, origin.x + 5, origin.y + 7);
    EXPECT_EQ(wxSize(33, 22), fixed->GetSize());
    EXPECT_EQ(wxPoint(25, 47), fixed->GetPosition());
}

TEST_F(ControlItemTest, DestructionEndsEveryRegistration)
{
    // The status item is only ok when the document holds this object, so it must be set before the
    // item is created.
    document.Set(0x70058, "value", wxVariant(3L));
    ControlItem* status = Create("Status", Map({{"width", "80"}, {"height", "20"}}), &document);
    ASSERT_TRUE(status->IsOk());
    document.RegisterScopeListener(status);
    document.AddRequestListenerFor(status);
    // Two registrations are added here, so the third was already made when the item was created.
    EXPECT_EQ(3u, document.CountRegistrations(status));
    // Destroy() deletes a child window at once, so the count can be checked without running the
    // event loop. From here on the pointer may be compared but not dereferenced.
    status->Destroy();
    EXPECT_EQ(0u, document.CountRegistrations(status));
}

TEST_F(ControlItemTest, DragOfTheValueId)
{
    std::vector<int> flags;
    std::vector<uint32_t> dragged;
    wxDragResult answer = wxDragNone;
    // Stands in for the real drag, so no mouse is needed. It notes the id that is current during
    // the drag, and it reads "answer" by reference, so a later assignment changes the outcome of
    // the drags that follow.
    ControlItem::SetDragDropHook(
        [&](ControlItem&, wxDataObject&, int f)
        {
            flags.push_back(f);
            dragged.push_back(DataObjectZRPNativeID::GetCurrentID());
            return answer;
        });
    std::vector<int> dropped;
    panel->Bind(drevanEVT_CONTROLITEM_DROPPED, [&](wxCommandEvent& e) { dropped.push_back(e.GetId()); });
    // ProcessEvent handles the event before it returns, so the hook has already run when startDrag
    // comes back.
    const auto startDrag = [](ControlItem* item)
    {
        wxCommandEvent start(qzxEVT_DRAG_START);
        item->GetEventHandler()->ProcessEvent(start);
    };

    // Neither value id starts a drag, although "paramobjid" is usable in both cases: it does not
    // step in for "valueid".
    for (const char* id : {"0", "0x70077"})
        startDrag(Create("Spacer", Map({{"valueid", id}, {"paramobjid", "0x30001"}})));
    EXPECT_TRUE(flags.empty());

    ControlItem* copy = Create("Spacer", Map({{"valueid", "0x30005"}, {"paramobjid", "0x30006"}}));
    startDrag(copy);
    // The drag state and the current id are both reset once the drag is over, even if nobody took
    // the data.
    EXPECT_FALSE(copy->IsDragging());
    EXPECT_EQ(0u, DataObjectZRPNativeID::GetCurrentID());
    answer = wxDragCopy;
    startDrag(Create("Spacer", Map({{"valueid", "0x30007"}, {"layout", "sidebar"}})));
    // The sidebar layout makes the difference: its item offers a move by default, the plain one a
    // copy only.
    EXPECT_EQ((std::vector<int>{wxDrag_CopyOnly, wxDrag_DefaultMove}), flags);
    EXPECT_EQ((std::vector<uint32_t>{0x30005, 0x30007}), dragged);
    // Only the drag that found no target posts the drop event, with the native id.
    WaitFor([&] { return !dropped.empty(); });
    // One more round of events, so that a wrongly posted second drop event would arrive before the
    // comparison.
    wxYield();
    EXPECT_EQ(std::vector<int>{0x30006}, dropped);
}

TEST_F(ControlItemTest, DataObjectCarriesTheIdInFourBytes)
{
    DataObjectZRPNativeID sent(0x12345678);
    unsigned char bytes[4] = {};
    ASSERT_TRUE(sent.GetDataHere(bytes));
    // The lowest byte comes first: 0x12345678 travels as 78 56 34 12.
    EXPECT_EQ(0x78, bytes[0]);
    EXPECT_EQ(0x12, bytes[3]);
    DataObjectZRPNativeID received;
    // The length must be right: three bytes are refused, and the object still accepts a full set
    // afterwards.
    EXPECT_FALSE(received.SetData(3, bytes));
    EXPECT_TRUE(received.SetData(4, bytes));
    EXPECT_EQ(0x12345678u, received.GetNativeID());
    EXPECT_EQ(wxString("application/vnd.zrp-nativeid"), received.GetFormat().GetId());
}

TEST_F(ControlItemTest, StatusNeedsADocumentAndTheDriveState)
{
    ControlItem* none = Create("Status", Map({{"width", "80"}, {"height", "20"}}));
    EXPECT_FALSE(none->IsOk());
    EXPECT_EQ("E1007 No document for control item!", none->GetErrorText());
    ControlItem* missing = Create("Status", Map({{"paramobjid", "0x70001"}}), &document);
    EXPECT_FALSE(missing->IsOk());
    EXPECT_EQ("E1008 Unknown parameter '0x70001'!", missing->GetErrorText());
    // With no "paramobjid" the item looks for 0x70058, as the native id further down shows. While
    // the document lacks that object, the message has '-' in place of an id.
    EXPECT_EQ("E1008 Unknown parameter '-'!", Create("Status", Map({}), &document)->GetErrorText());

    document.Set(0x70058, "value", wxVariant(3L));
    auto* status = static_cast<ControlItemStatus*>(
        Create("Status", Map({{"width", "120"}, {"height", "24"}, {"x", "7"}, {"y", "9"}}), &document));
    ASSERT_TRUE(status->IsOk());
    EXPECT_EQ(0x70058u, status->GetNativeID());
    EXPECT_EQ(wxSize(120, 24), status->GetSize());
    EXPECT_EQ(wxPoint(7, 9), status->GetPosition());
    ASSERT_NE(nullptr, status->GetTextCtrl());
    EXPECT_EQ("text", status->GetTextCtrl()->GetName());
    EXPECT_FALSE(status->GetTextCtrl()->GetValue().empty());
    // At half scale the font keeps 80 % of its size; the size follows the scale.
    const int initial = status->GetTextCtrl()->GetFont().GetPointSize();
    status->Layout(0.5, 0, 0);
    EXPECT_EQ(wxSize(60, 12), status->GetSize());
    // Measured against the size before the layout and cut to an integer: 10 points give 8, and 9
    // points give 7.2, so 7.
    EXPECT_EQ(std::max(1, static_cast<int>(initial * 0.8)), status->GetTextCtrl()->GetFont().GetPointSize());
}

TEST_F(ControlItemTest, TextLabelsAndFonts)
{
    ControlItem* bad = Create("Text", Map({{"label", "parameter:12ab"}}), &document);
    EXPECT_FALSE(bad->IsOk());
    EXPECT_EQ("E1006 Control 'Text' has invalid value for attribute 'label': 'parameter:12ab'!",
              bad->GetErrorText());
    EXPECT_FALSE(Create("Text", Map({}))->IsOk());
    // A bound text without document is not ok and has no message.
    ControlItem* unbound = Create("Text", Map({{"label", "parameter:0x70058"}}));
    EXPECT_FALSE(unbound->IsOk());
    EXPECT_EQ("", unbound->GetErrorText());
    // The part after the second colon names a property. An unsuitable one makes the whole label
    // invalid, and the message quotes the label in full.
    EXPECT_EQ("E1006 Control 'Text' has invalid value for attribute 'label': 'parameter:0x70058:nothing'!",
              Create("Text", Map({{"label", "parameter:0x70058:nothing"}}), &document)->GetErrorText());

    auto* text = static_cast<ControlItemText*>(Create(
        "Text",
        Map({{"label", "Title"}, {"fontsize", "10"}, {"fontweight", "bold"}, {"fontstyle", "italic"}})));
    ASSERT_TRUE(text->IsOk());
    const wxFont font = text->GetStaticText()->GetFont();
    EXPECT_EQ(10, font.GetPointSize());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, font.GetWeight());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, font.GetStyle());
    EXPECT_EQ("Title", text->GetStaticText()->GetLabel());
    text->Layout(2.0, 0, 0);
    // The "fontsize" of 10 follows the scale upwards without a cap here: 10 * 2.0 is 20.
    EXPECT_EQ(20, text->GetStaticText()->GetFont().GetPointSize());
    // Never below 70 % of the initial size.
    auto* small = static_cast<ControlItemText*>(Create("Text", Map({{"label", "x"}, {"fontsize", "2"}})));
    const int initial = small->GetFont().GetPointSize();
    small->Layout(0.5, 0, 0);
    // At half scale 10 points would stop at 7 instead of going down to 5. For tiny fonts the cut
    // could reach 0, so the result is held at 1 or more.
    EXPECT_EQ(std::max(1, static_cast<int>(initial * 0.7)), small->GetStaticText()->GetFont().GetPointSize());
}

TEST_F(ControlItemTest, BoundTextFollowsNotificationsAndKeepsItsRightAnchor)
{
    document.Set(0x70058, "value", wxVariant(3L));
    document.Set(0x70058, "label", wxVariant("Ready"));
    auto* text = static_cast<ControlItemText*>(Create(
        "Text", Map({{"label", "parameter:0x70058:label"}, {"x", "300"}, {"y", "40"}, {"anchor", "right"}}),
        &document));
    ASSERT_TRUE(text->IsOk());
    EXPECT_EQ(0x70058u, text->GetBoundID());
    EXPECT_EQ("label", text->GetBoundProperty());
    EXPECT_EQ("Ready", text->GetStaticText()->GetLabel());
    const wxPoint origin = ControlItem::LayoutPosition(panel);
    text->Layout(1.0, origin.x, origin.y);
    // GetRight() is the last pixel inside the rectangle, so the edge lies one further. With a
    // right anchor, "x" is that edge and not the left side.
    EXPECT_EQ(300, text->GetRect().GetRight() + 1);
    const int width = text->GetSize().x;

    document.Set(0x70058, "label", wxVariant("Operation enabled, ramping up"));
    document.NotifyListeners(0x70058);
    // The label does not change within NotifyListeners itself, so the test lets events run until
    // the new text shows.
    ASSERT_TRUE(
        WaitFor([&] { return text->GetStaticText()->GetLabel() == "Operation enabled, ramping up"; }));
    // No Layout call comes in between: the item resizes itself for the longer text and grows to
    // the left, with its right edge still at 300.
    EXPECT_GT(text->GetSize().x, width);
    EXPECT_EQ(300, text->GetRect().GetRight() + 1);

    // A double property is shown with the object's precision and unit.
    document.Set(0x30001, "value", wxVariant(12.345));
    // One decimal turns 12.345 into 12.3. The checks look at the start and the end of the label
    // only, leaving open what stands between number and unit.
    document.Set(0x30001, "prec", wxVariant(1L));
    document.Set(0x30001, "unit", wxVariant("V"));
    auto* voltage =
        static_cast<ControlItemText*>(Create("Text", Map({{"label", "parameter:0x30001"}}), &document));
    ASSERT_TRUE(voltage->IsOk());
    EXPECT_TRUE(voltage->GetStaticText()->GetLabel().StartsWith("12.3"))
        << voltage->GetStaticText()->GetLabel();
    EXPECT_TRUE(voltage->GetStaticText()->GetLabel().EndsWith("V")) << voltage->GetStaticText()->GetLabel();
}
