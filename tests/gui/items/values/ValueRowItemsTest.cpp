// The value rows: edit, choice and LED items against a document with hand-made objects.
#include "gui/items/ValueItemFixture.h"

#include "app/ValueColours.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/Int32WithUnitCtrl.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/instruments/awxLed.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "items/values/ControlItemWithChoice.h"
#include "items/values/ControlItemWithEdit.h"
#include "items/values/ControlItemWithLed.h"
#include "items/ValueItemRows.h"

#include "support/WxStringPrinter.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <dlfcn.h>

#include <string>

namespace
{
// Builds edit, choice and LED rows on a document filled by hand and checks what they show, what
// they write back and how they share out their width. The kind of an object's value and its unit
// decide which control an edit row gets and how it reads typed text. The tests send a control's
// commit event themselves, then look at the document and at the messages the fixture collected.
// Where a test changes the document behind an existing row, it calls UpdateFromDocument before it
// looks at the row again.
constexpr uint32_t kDoubleId = 0x20144;
constexpr uint32_t kLongId = 0x20170;
constexpr uint32_t kULongId = 0x20171;
constexpr uint32_t kAddressId = 0x160002;
constexpr uint32_t kBoolId = 0x30010;

// Provides one object per value kind: a double, a signed and an unsigned long, an address and a
// bool. Their "pwl_wr" is the access level needed to write them: a row is read-only while the
// level of the services lies below it.
class ValueRowItemsTest : public ValueItemFixture
{
protected:
    void SetUp() override
    {
        ValueItemFixture::SetUp();
        document.Set(kDoubleId, "label", wxVariant("Rated voltage"));
        document.Set(kDoubleId, "drevan_id", wxVariant("4.01"));
        document.Set(kDoubleId, "unit", wxVariant("V"));
        document.Set(kDoubleId, "value", wxVariant(400.0));
        document.Set(kDoubleId, "pwl_wr", MakeLongVariant(2));
        document.Set(kLongId, "value", MakeLongVariant(-5));
        document.Set(kLongId, "pwl_wr", MakeLongVariant(2));
        // Above 2147483647, so the value does not fit a signed 32-bit number and shows how the row
        // treats the upper half of the range.
        document.Set(kULongId, "value", MakeULongVariant(4000000000u));
        document.Set(kULongId, "pwl_wr", MakeLongVariant(2));
        document.Set(kAddressId, "unit", wxVariant("ipv4"));
        // The address is one number with the first part on top: 192 * 16777216 + 168 * 65536 + 1 *
        // 256 + 1. A double holds each 32-bit integer exactly.
        document.Set(kAddressId, "value", wxVariant(3232235777.0)); // 192.168.1.1
        document.Set(kAddressId, "pwl_wr", MakeLongVariant(2));
        document.Set(kBoolId, "label", wxVariant("Brake"));
        document.Set(kBoolId, "value", wxVariant(false));
        document.Set(kBoolId, "pwl_wr", MakeLongVariant(3));
        // Comes after the last Set, so that a row made by a test starts with the look of an
        // unchanged value.
        document.GetParameters().ClearModifiedByIds(nullptr);
    }

    // Makes an edit row for one object. The displayed property is the one the row shows and
    // writes, such as "value_2"; a name the object does not have leads to a refused write.
    ControlItemWithEdit* Edit(uint32_t id, const char* layout = "left", const char* displayed = "value")
    {
        PropertyMap map = Map({{"layout", layout}, {"displayed property", displayed}});
        map.SetULong("paramobjid", id);
        return Create<ControlItemWithEdit>("EditwithLabel", map, &document);
    }

    // The commit of the value control as Enter gives it.
    static void Commit(ControlItemWithEdit* item, const wxString& text)
    {
        // SetValueText tells whether the text differs from what the control held, and that picks
        // the event. Committing the same text twice therefore sends the unchanged event the second
        // time.
        const bool changed = item->GetValueControl()->SetValueText(text);
        wxCommandEvent event(changed ? qzxEVT_TEXTWITHUNIT_CHANGED : qzxEVT_TEXTWITHUNIT_UNCHANGED,
                             ControlItemWithEdit::kEditId);
        event.SetEventObject(item->GetValueControl());
        // ProcessEvent runs the handlers before it returns, so the write and its message are
        // complete when Commit returns.
        item->GetValueControl()->GetEventHandler()->ProcessEvent(event);
    }
};
} // namespace

TEST_F(ValueRowItemsTest, EditChoosesItsControlByValueKind)
{
    auto* doubleItem = Edit(kDoubleId);
    auto* longItem = Edit(kLongId);
    auto* ulongItem = Edit(kULongId);
    auto* addressItem = Edit(kAddressId);
    ASSERT_TRUE(doubleItem && longItem && ulongItem && addressItem);
    EXPECT_TRUE(dynamic_cast<qzx::DoubleWithUnitCtrl*>(doubleItem->GetValueControl()));
    EXPECT_TRUE(dynamic_cast<qzx::Int32WithUnitCtrl*>(longItem->GetValueControl()));
    // Signed and unsigned longs share one control class; there is none of their own for unsigned
    // values.
    EXPECT_TRUE(dynamic_cast<qzx::Int32WithUnitCtrl*>(ulongItem->GetValueControl()));
    EXPECT_EQ("192.168.1.1", addressItem->GetValueControl()->GetLabel());
    EXPECT_EQ("Rated voltage", doubleItem->GetLabelText()->GetLabel());
    EXPECT_EQ("4.01", doubleItem->GetIdText()->GetLabel());
    EXPECT_EQ("V", doubleItem->GetValueControl()->GetUnit());
    // Both longs come back as signed 32-bit numbers: -5 as it is, and 4000000000 as 4000000000 -
    // 4294967296 = -294967296, which has the same bits.
    EXPECT_EQ(-5, VariantToLong(longItem->GetValue(), 0));
    // 4000000000 held in 32 bits.
    EXPECT_EQ(static_cast<int32_t>(4000000000u), VariantToLong(ulongItem->GetValue(), 0));
    // The double control compares with the float tolerances.
    const PropertyMap& map = doubleItem->GetValueControl()->GetProperties();
    // The two numbers are FLT_EPSILON and FLT_MIN written out as doubles.
    EXPECT_DOUBLE_EQ(1.1920928955078125e-07, map.GetAsDouble("epsilon_rel", 0));
    EXPECT_DOUBLE_EQ(1.1754943508222875e-38, map.GetAsDouble("epsilon_abs", 0));
}

TEST_F(ValueRowItemsTest, AddressIsWrittenAsDoubleAndBadTextIsRefused)
{
    auto* item = Edit(kAddressId);
    ASSERT_NE(nullptr, item);
    Commit(item, "10.0.0.1");
    EXPECT_TRUE(document.IsPropertyType(kAddressId, "value", "double"));
    // 10 * 16777216 + 1, the number for 10.0.0.1. The text is turned into a number before it
    // reaches the document.
    EXPECT_DOUBLE_EQ(167772161.0, document.GetDouble(kAddressId, "value", 0));
    EXPECT_TRUE(TakeMessages().empty());

    // Three parts do not make an address. The refusal shows one message, leaves the earlier number
    // in the document and puts the earlier text back into the control.
    Commit(item, "10.0.0");
    const auto shown = TakeMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].Contains("E201")) << shown[0];
    EXPECT_DOUBLE_EQ(167772161.0, document.GetDouble(kAddressId, "value", 0));
    EXPECT_EQ("10.0.0.1", item->GetValueControl()->GetLabel());
}

TEST_F(ValueRowItemsTest, EnterOnAnUnchangedValueWritesAgain)
{
    // A device document without a communication thread answers every write with code 4.
    document.SetPort("COM7");
    auto* item = Edit(kDoubleId);
    ASSERT_NE(nullptr, item);
    Commit(item, "230");
    EXPECT_EQ(1u, TakeMessages().size());
    // The control already holds 230, so this commit goes out as the unchanged event. The second
    // message shows that a write was tried all the same.
    Commit(item, "230");
    EXPECT_EQ(1u, TakeMessages().size());
    // The document keeps the new value although the write was answered with an error code.
    EXPECT_DOUBLE_EQ(230, document.GetDouble(kDoubleId, "value", 0));
}

TEST_F(ValueRowItemsTest, RefusedValueIsShownAgainFromTheDocument)
{
    // The displayed property is missing: the document refuses (code 1).
    auto* item = Edit(kDoubleId, "left", "value_9");
    ASSERT_NE(nullptr, item);
    // Remembered instead of written out, since the document has no value under this property that
    // could be named as the expected text.
    const wxString before = item->GetValueControl()->GetLabel();
    Commit(item, "typed");
    const auto shown = TakeMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].Contains("E201")) << shown[0];
    EXPECT_EQ(before, item->GetValueControl()->GetLabel());
}

// A refused write's box runs a loop, whose idle time deletes a window closed meanwhile (its document
// gone with a lost link): the item that showed the box is gone when the box returns, and its write
// touches nothing of it afterwards. Refused as a bad address, as a missing property of an edit and
// of a choice.
TEST_F(ValueRowItemsTest, ItemWhoseWindowGoesWhileTheRefusalIsShownIsNotTouchedAfterwards)
{
    const struct
    {
        const char* name;
        const char* kind;
        uint32_t id;
        const char* displayed;
        // The event the control of this row sends on a commit; edit and choice controls have
        // different ones.
        wxEventType commit;
    } cases[] = {
        {"bad address", "EditwithLabel", kAddressId, "value", qzxEVT_TEXTWITHUNIT_CHANGED},
        {"edit, missing property", "EditwithLabel", kDoubleId, "value_9", qzxEVT_TEXTWITHUNIT_CHANGED},
        {"choice, missing property", "ChoiceWithLabel", kLongId, "value_9", qzxEVT_CHOICECTRL_CHANGED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A frame of its own for each case, because it is deleted during the case and the
        // fixture's frame must stay.
        auto* window = new wxFrame(nullptr, wxID_ANY, "window", FreshFramePosition(), wxSize(320, 120));
        PropertyMap map = Map({{"displayed property", c.displayed}});
        map.SetULong("paramobjid", c.id);
        ControlItem* item = CreateControlItem(c.kind, map, &document, window, wxID_ANY, wxDefaultPosition,
                                              wxDefaultSize, 0, "ControlItem");
        ASSERT_TRUE(item && item->IsOk());
        window->Show();
        // A weak reference turns null when the window is destroyed, so the item's end can be
        // checked without touching the item.
        const wxWeakRef<wxWindow> alive(item);
        // Deletes the window as soon as a message is shown, which happens in the middle of the
        // row's write.
        qzx::MessageRecorder boxes(DeleteWindowWhileShown(window));
        wxWindow* control = nullptr;
        if (auto* edit = dynamic_cast<ControlItemWithEdit*>(item))
        {
            // The same text serves both edit cases: for the address it is one part short, for the
            // double the missing property is what gets refused.
            edit->GetValueControl()->SetValueText("10.0.0");
            control = edit->GetValueControl();
        }
        else if (auto* choice = dynamic_cast<ControlItemWithChoice*>(item))
        {
            choice->GetChoiceControl()->SetValue(2);
            control = choice->GetChoiceControl();
        }
        ASSERT_NE(control, nullptr);
        wxCommandEvent commit(c.commit, control->GetId());
        commit.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(commit);
        // From here on window, item and control are expected to be deleted, so only the recorder
        // and the weak reference may be used.
        EXPECT_EQ(boxes.Messages().size(), 1u);
        EXPECT_FALSE(alive) << "the window stayed";
    }
}

TEST_F(ValueRowItemsTest, ModifiedLookByDocumentKind)
{
    // The mark is set before the row is made, so the row has to find it while it is built, without
    // an update.
    document.GetParameters().MarkPropertyModified(static_cast<int32_t>(kDoubleId), "value");
    auto* file = Edit(kDoubleId);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(Css(GetModifiedOfflineColour()), Css(file->GetValueControl()->GetForegroundColour()));
    // With a port the same document counts as that of a device, and the same mark gets the online
    // colour at the next update.
    document.SetPort("COM7");
    file->UpdateFromDocument();
    EXPECT_EQ(Css(GetModifiedOnlineColour()), Css(file->GetValueControl()->GetForegroundColour()));
    document.GetParameters().ClearPropertyModified(static_cast<int32_t>(kDoubleId), "value");
    file->UpdateFromDocument();
    EXPECT_EQ(Css(GetTextColour()), Css(file->GetValueControl()->GetForegroundColour()));
}

TEST_F(ValueRowItemsTest, AccessLevelBelowTheObjectMakesRowsReadOnly)
{
    services.accessLevel = 2;
    // Raised to 3 to lie above the level of 2 set here. The bool object already has 3 from SetUp.
    document.Set(kDoubleId, "pwl_wr", MakeLongVariant(3));
    auto* edit = Edit(kDoubleId);
    auto* led = Create<ControlItemWithLed>("ItemWithLed", Map({{"paramobjid", "0x30010"}}), &document);
    ASSERT_TRUE(edit && led);
    EXPECT_TRUE(edit->GetValueControl()->IsReadOnly());
    EXPECT_EQ(Css(GetReadOnlyColour()), Css(edit->GetValueControl()->GetBackgroundColour()));
    // A lamp the user may not switch has no button at all, not a disabled one.
    EXPECT_EQ(nullptr, led->GetButton());

    // Equal levels are enough for writing, 3 against 3. The new level is checked on rows made
    // after the change.
    services.accessLevel = 3;
    auto* writable = Edit(kDoubleId);
    auto* ledWritable =
        Create<ControlItemWithLed>("ItemWithLed", Map({{"paramobjid", "0x30010"}}), &document);
    EXPECT_FALSE(writable->GetValueControl()->IsReadOnly());
    EXPECT_NE(nullptr, ledWritable->GetButton());
    EXPECT_TRUE(ledWritable->AcceptsFocus());
}

TEST_F(ValueRowItemsTest, UnknownLayoutIsASoftwareError)
{
    for (const char* kind : {"EditwithLabel", "ChoiceWithLabel", "ItemWithLed"})
    {
        // The object exists, so the layout is the one thing wrong with the row. The item is
        // returned even though it could not be built, and IsOk tells so.
        ControlItem* item =
            CreateControlItem(kind, Map({{"paramobjid", "0x30010"}, {"layout", "center"}}), &document, panel,
                              wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        ASSERT_NE(nullptr, item) << kind;
        EXPECT_FALSE(item->IsOk()) << kind;
        const auto shown = TakeMessages();
        // Taking the messages in each pass keeps the count at one per kind.
        ASSERT_EQ(1u, shown.size()) << kind;
        EXPECT_TRUE(shown[0].StartsWith("E99998")) << shown[0];
        // The failed item is still a child of the panel and is removed before the next kind is
        // tried.
        item->Destroy();
    }
}

TEST_F(ValueRowItemsTest, ChoiceWritesTheNumberAndConfirmingTheSameWritesAgain)
{
    document.SetPort("COM7");
    document.Set(kLongId, "value", MakeLongVariant(1));
    auto* item =
        Create<ControlItemWithChoice>("ChoiceWithLabel", Map({{"paramobjid", "0x20170"}}), &document);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(1, item->GetChoiceControl()->GetValue());
    // The row hands its number out as a double, although the document's property is a long.
    EXPECT_TRUE(item->GetValue().GetType() == "double");
    // SetValue only changes the control; the write comes with the event sent below.
    item->GetChoiceControl()->SetValue(2);
    wxCommandEvent changed(qzxEVT_CHOICECTRL_CHANGED, ControlItemWithChoice::kChoiceId);
    item->GetChoiceControl()->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(2, document.GetLong(kLongId, "value", 0));
    EXPECT_EQ(1u, TakeMessages().size()); // code 4: no communication thread
    // Nothing is picked in between, so the second message can only come from writing the same
    // number again.
    wxCommandEvent unchanged(qzxEVT_CHOICECTRL_UNCHANGED, ControlItemWithChoice::kChoiceId);
    item->GetChoiceControl()->GetEventHandler()->ProcessEvent(unchanged);
    EXPECT_EQ(1u, TakeMessages().size());
}

TEST_F(ValueRowItemsTest, DataSetPicturesInTheSidebar)
{
    // Set before the rows are made, so that a row for "value_2" finds its property.
    document.Set(kDoubleId, "value_2", wxVariant(380.0));
    auto* first = Edit(kDoubleId, "sidebar", "value");
    auto* second = Edit(kDoubleId, "sidebar", "value_2");
    auto* left = Edit(kDoubleId, "left", "value_2");
    ASSERT_TRUE(first && second && left);
    EXPECT_FALSE(first->HasDataSetPicture()); // one data set
    // The picture needs both things together: the sidebar layout and a property of a further data
    // set. The "left" row below shows the same property without a picture.
    EXPECT_TRUE(second->HasDataSetPicture());
    EXPECT_FALSE(left->HasDataSetPicture());
    auto* choice = Create<ControlItemWithChoice>(
        "ChoiceWithLabel",
        Map({{"paramobjid", "0x20170"}, {"layout", "sidebar"}, {"displayed property", "value_2"}}),
        &document);
    ASSERT_NE(nullptr, choice);
    // This object has no "value_2" at all, so the picture goes by the property's name in the map,
    // not by what the document holds.
    EXPECT_TRUE(choice->HasDataSetPicture());
    // Without a "drevan_id" on the object the row shows this placeholder.
    EXPECT_EQ("?.?", choice->GetIdText()->GetLabel());
}

TEST_F(ValueRowItemsTest, LedButtonWritesTheOppositeOfTheLampAndMarksTheChange)
{
    auto* item = Create<ControlItemWithLed>("ItemWithLed", Map({{"paramobjid", "0x30010"}}), &document);
    ASSERT_NE(nullptr, item);
    ASSERT_NE(nullptr, item->GetButton());
    // The object has no "manual override" property, so the row has no check box for it.
    EXPECT_EQ(nullptr, item->GetOverrideCheckBox());
    EXPECT_EQ(awxLed::kOff, item->GetLamp()->GetState());
    // The unchanged mark is a blank, not an empty text.
    EXPECT_EQ(" ", item->GetChangeMark()->GetLabel());

    wxCommandEvent click(wxEVT_BUTTON, ControlItemWithLed::kButtonId);
    item->GetButton()->GetEventHandler()->ProcessEvent(click);
    // The new value is in the document as soon as the event returns, while the lamp and the mark
    // are looked at after Pump has run the pending events. The default of false makes a missing
    // property fail the check.
    EXPECT_TRUE(document.GetBool(kBoolId, "value", false));
    Pump();
    EXPECT_EQ(awxLed::kOn, item->GetLamp()->GetState());
    EXPECT_EQ("!", item->GetChangeMark()->GetLabel());

    // Blinking counts as on: the button writes false.
    item->SetValue(MakeLongVariant(awxLed::kBlinking));
    item->GetButton()->GetEventHandler()->ProcessEvent(click);
    // The default is the opposite of the expected value, so false can only have been read from the
    // document.
    EXPECT_FALSE(document.GetBool(kBoolId, "value", true));
}

TEST_F(ValueRowItemsTest, LedWithoutTheObjectStaysEmpty)
{
    ControlItem* item = CreateControlItem("ItemWithLed", Map({{"paramobjid", "0x30099"}}), &document, panel,
                                          wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    ASSERT_NE(nullptr, item);
    // An object the document lacks leaves the item not ok; no message is asked for here.
    EXPECT_FALSE(item->IsOk());
    EXPECT_TRUE(item->GetChildren().empty());
    // A registration left behind would let the document go on knowing an item that is destroyed in
    // the next step.
    EXPECT_EQ(0u, document.CountRegistrations(item));
    item->Destroy();
}

TEST_F(ValueRowItemsTest, RowsOnScreen)
{
    document.Set(0xD005E, "label", wxVariant("Remote"));
    document.Set(0xD005E, "value", wxVariant(true));
    // This property is what sets the object apart from the plain bool: its row has an override to
    // show.
    document.Set(0xD005E, "manual override", wxVariant(false));
    document.Set(0xD005E, "pwl_wr", MakeLongVariant(2));
    Edit(kDoubleId);
    Edit(kAddressId, "sidebar");
    Create<ControlItemWithChoice>("ChoiceWithLabel", Map({{"paramobjid", "0x20170"}}), &document);
    Create<ControlItemWithLed>("ItemWithLed", Map({{"paramobjid", "0x30010"}}), &document);
    Create<ControlItemWithLed>("ItemWithLed", Map({{"paramobjid", "0xD005E"}, {"layout", "sidebar"}}),
                               &document);
    panel->Layout();
    frame->Layout();
    Pump();
    // The rows are laid out and the pending events run before the shot, so that it shows the final
    // positions.
    const wxImage shot = GrabWindow(frame);
    // Only the saving is checked; the picture is not compared with anything.
    EXPECT_TRUE(SaveShot(shot, "value-rows"));
}

// A row narrower than its label shows the label's start on one line, ended by an ellipsis, not
// its first words as though they were the whole label ("Frequency" for "Frequency setpoint").
TEST_F(ValueRowItemsTest, NarrowRowEllipsizesItsLabelInsteadOfWrappingIt)
{
    document.Set(kDoubleId, "label", wxVariant("Frequency setpoint"));
    auto* item = Edit(kDoubleId);
    ASSERT_TRUE(item);
    // Out of the sizer, so that a later layout of the panel does not give the row its full width
    // back.
    panel->GetSizer()->Detach(item);
    // Leaves 60 pixels for everything beside the value field, too few for the label's text.
    item->SetSize(wxSize(item->GetValueControl()->GetSize().x + 60, item->GetSize().y));
    item->Layout();
    wxStaticText* label = item->GetLabelText();
    // Makes sure that the label really lacks room; otherwise there would be nothing to shorten and
    // the checks below would prove nothing.
    ASSERT_LT(label->GetSize().x, label->GetBestSize().x);
    // GTK's and Pango's own view of the label: the tests are not built against them.
    using LayoutOf = void* (*)(void*);
    using LayoutQuery = int (*)(void*);
    // RTLD_DEFAULT searches the libraries the process has already loaded, so these are the
    // functions of the GTK that wxWidgets itself uses. A name that is not found gives null, hence
    // the check before the first call.
    const auto layoutOf = reinterpret_cast<LayoutOf>(dlsym(RTLD_DEFAULT, "gtk_label_get_layout"));
    const auto lines = reinterpret_cast<LayoutQuery>(dlsym(RTLD_DEFAULT, "pango_layout_get_line_count"));
    const auto ellipsized = reinterpret_cast<LayoutQuery>(dlsym(RTLD_DEFAULT, "pango_layout_is_ellipsized"));
    ASSERT_TRUE(layoutOf && lines && ellipsized);
    // The layout is fetched anew on each call, because it belongs to the GTK label, which may
    // replace it at any time.
    auto cut = [&] { return ellipsized(layoutOf(label->GetHandle())) != 0; };
    EXPECT_TRUE(WaitFor(cut));
    EXPECT_EQ(1, lines(layoutOf(label->GetHandle())));
    // The ellipsis exists only in the drawing; the label still hands out its whole text.
    EXPECT_EQ("Frequency setpoint", label->GetLabel());
}

// A value longer than its column (hours with the unit "h:mm:ss") widens the field and the row,
// instead of losing its last letters at the field's edge; a short value keeps the set widths.
TEST_F(ValueRowItemsTest, ALongValueWidensItsFieldInsteadOfBeingCut)
{
    constexpr uint32_t kHoursId = 0x40001;
    document.Set(kHoursId, "label", wxVariant("Power-on time"));
    document.Set(kHoursId, "unit", wxVariant("h:mm:ss"));
    for (const char* layout : {"sidebar", "left"})
    {
        SCOPED_TRACE(layout);
        // Set anew in each pass, since the pass before left the long value in the document.
        document.Set(kHoursId, "value", wxVariant("1"));
        auto* item = Edit(kHoursId, layout);
        ASSERT_TRUE(item);
        qzx::TextWithUnitCtrl* field = item->GetValueControl();
        const wxSize shortBest = item->GetBestSize();
        const int shortWidth = field->GetSize().x;
        // The short value has to fit from the start, so that the width measured here is a fair one
        // to compare with.
        EXPECT_GE(shortWidth, field->GetWholeTextWidth());

        document.Set(kHoursId, "value", wxVariant("12345:59:59"));
        item->UpdateFromDocument();
        Pump();
        // Confirms that the long text needs more than the old width; without this the next check
        // could pass with a field that never grew.
        EXPECT_GT(field->GetWholeTextWidth(), shortWidth);
        EXPECT_GE(field->GetSize().x, field->GetWholeTextWidth());
        // The row has to grow with its field: a wider field in an unchanged row would run past the
        // row's right edge.
        EXPECT_LE(field->GetPosition().x + field->GetSize().x, item->GetClientSize().x);
        // The best size is what a sizer asks for, so it must grow too for the row to be given the
        // room.
        EXPECT_GT(item->GetBestSize().x, shortBest.x);
        SaveShot(GrabWindow(frame), std::string("long-value-") + layout);
    }
}

// Each text of a choice row's value table shows whole in its field ("1: Analog input 1" was cut to
// "1: Analog inpu"), unchanged and changed (bold), its label whole beside it. Laid out "left" by a
// sizer the row has the room of its widest text from the start, so that a pick re-lays nothing; in the
// side bar it widens as a text needs; placed on a scaled schematic (the standard page of a file at
// the scale of a 1280 x 1024 screen) the row keeps its size and its label gives up the room, down to
// half its size.
TEST_F(ValueRowItemsTest, AChoiceRowShowsEachOfItsTextsWhole)
{
    document.Set(kLongId, "label", wxVariant("Setpoint source"));
    document.Set(kLongId, "drevan_id", wxVariant("65.003"));
    document.Set(kLongId, "value_table",
                 wxVariant("0:Keypad,1:Analog input 1,2:Analog input 2,3:Fixed "
                           "frequency,4:Fieldbus,5:Motor potentiometer"));
    // "#" stands for the number and "$" for its text, so the entry "1:Analog input 1" is shown as
    // "1: Analog input 1".
    document.Set(kLongId, "value_table_generate_template", wxVariant("#: $"));
    const struct
    {
        const char* layout;
        double scale; // 0: laid out by the panel's sizer
    } cases[] = {{"left", 0.0}, {"sidebar", 0.0}, {"left", 0.87}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.layout) + " at scale " + std::to_string(c.scale));
        document.Set(kLongId, "value", MakeLongVariant(0));
        PropertyMap map = Map({{"layout", c.layout}, {"paramobjid", "0x20170"}});
        if (c.scale > 0.0)
        {
            // Unscaled size of the placed row; at 0.87 it comes to about 296 x 33 pixels.
            map.SetLong("width", 340);
            map.SetLong("height", 38);
        }
        auto* item = Create<ControlItemWithChoice>("ChoiceWithLabel", map, &document);
        ASSERT_NE(nullptr, item);
        if (c.scale > 0.0)
        {
            // A row placed by scale must not be moved or resized by the panel's sizer as well.
            panel->GetSizer()->Detach(item);
            item->Layout(c.scale, 0, 0);
        }
        Pump();
        qzx::ChoiceCtrl* field = item->GetChoiceControl();
        const wxSize row = item->GetSize();
        // The row's size and the field's width after opening are the reference for all texts
        // below.
        const int opened = field->GetSize().x;
        // The keys 0 to 5 are those of the value table set above.
        for (int32_t key = 0; key <= 5; ++key)
            for (bool changed : {false, true})
            {
                document.Set(kLongId, "value", MakeLongVariant(key));
                // Set leaves the value marked as modified, and the changed pass relies on that
                // mark for its bold text. The other pass takes the mark away before the row is
                // updated.
                if (!changed)
                    document.GetParameters().ClearModifiedByIds(nullptr);
                item->UpdateFromDocument();
                Pump();
                const wxString shown = field->GetShownText() + (changed ? " (changed)" : "");
                // Measured with the font the field has at this moment, so a bold text is held
                // against its bold width.
                EXPECT_GE(field->GetSize().x,
                          field->GetFieldWidthFor(field->GetShownText(), field->GetFont()))
                    << shown;
                EXPECT_LE(field->GetRect().GetRight(), item->GetClientSize().x) << shown;
                // On the scaled row a bold text may take room from the label, so there the label
                // has to be whole only while the value is unchanged.
                if (!changed || c.scale <= 0.0)
                {
                    EXPECT_TRUE(ValueItemRows::ShowsWhole(*item->GetLabelText())) << shown;
                }
                // The page fixes the size of a placed row, so a longer text has to find its room
                // inside it.
                if (c.scale > 0.0)
                {
                    EXPECT_EQ(item->GetSize(), row) << shown;
                }
                // The sidebar row is left out because it may widen with its text; the "left" row
                // must have had the room from the start.
                if (c.scale <= 0.0 && std::string(c.layout) == "left")
                {
                    EXPECT_EQ(field->GetSize().x, opened) << shown;
                }
            }
        SaveShot(GrabWindow(item), std::string("choice-row-") + c.layout + (c.scale > 0.0 ? "-scaled" : ""));
        // The row goes before the next case changes the document and adds its own row to the
        // panel.
        item->Destroy();
        Pump();
    }
}
