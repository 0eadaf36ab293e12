/*
 * Feeds texts to the validators and compares the result codes, then tests the validators attached
 * to real controls. CheckText judges a text by syntax first and by range or length second, which
 * is why a number too big for its type is invalid and not too large. The later tests follow the
 * path from a key event through the character filter to the control, and from dialog validation to
 * the error message. Attached validators are clones, so tests fetch them back with GetValidator.
 * Resource texts and the bell setting are shared by the whole process and are put back after use.
 */
#include "common.wx/gui/validators/TextValidator.h"
#include "common.wx/gui/validators/TextValidatorDecimal.h"
#include "common.wx/gui/validators/TextValidatorDouble.h"
#include "common.wx/gui/validators/TextValidatorHex.h"
#include "common.wx/gui/validators/TextValidatorInt.h"
#include "common.wx/gui/validators/TextValidatorString.h"
#include "common.wx/gui/validators/TextValidatorTime.h"
#include "common.wx/gui/validators/TextValidatorUnsignedDecimal.h"
#include "common.wx/gui/validators/TextValidatorUnsignedInt.h"

#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/base/numbers/SyntaxCheckerDecimal.h"
#include "common.wx/base/numbers/SyntaxCheckerTime.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/MessageRecorder.h"

#include "support/ScopedThreadLocale.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cfloat>
#include <chrono>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace qzx;

namespace
{
// One text and the result code that CheckText must return for it.
struct Case
{
    const char* text;
    int code;
};

// Runs all cases even after a failure, and names the validator's real class in the message, since
// typeid looks through the base reference.
void ExpectCodes(const TextValidator& validator, const std::vector<Case>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(validator.CheckText(c.text), c.code) << typeid(validator).name() << " '" << c.text << "'";
}

constexpr int OK = TextValidator::kValid;
constexpr int BAD = TextValidator::kInvalidNumber;
constexpr int LOW = TextValidator::kTooSmall;
constexpr int HIGH = TextValidator::kTooLarge;
} // namespace

TEST(TextValidator, IntegerTextsAndRanges)
{
    // Decimal, or hexadecimal after 0x; a leading 0 is not octal.
    ExpectCodes(TextValidatorInt(31, 31),
                {{"0x1F", OK}, {"0X1f", OK}, {"31", OK}, {"031", OK}, {"037", HIGH}, {"30", LOW}});
    // Here "010" would pass as octal 8 but is 10 and so HIGH, and "-010" is -10. A bare "0x" has
    // no digits and is invalid.
    ExpectCodes(TextValidatorInt(8, 8),
                {{"010", HIGH}, {"08", OK}, {"-010", LOW}, {"0x", BAD}, {"0x0", LOW}});
    // One step beyond either end of the int range is invalid, and 0x80000000 is not wrapped round
    // to a negative number. An empty text and a trailing space are refused too.
    ExpectCodes(TextValidatorInt(), {{"-2147483648", OK},
                                     {"2147483647", OK},
                                     {"2147483648", BAD},
                                     {"-2147483649", BAD},
                                     {"0x7FFFFFFF", OK},
                                     {"0x80000000", BAD},
                                     {"", BAD},
                                     {"1 ", BAD}});
    ExpectCodes(TextValidatorUnsignedInt(), {{"0x", BAD},
                                             {"0x0", OK},
                                             {"4294967295", OK},
                                             {"0xFFFFFFFF", OK},
                                             {"4294967296", BAD},
                                             {"0x100000000", BAD},
                                             {"-1", BAD}});
    // Both notations share one range: "0x20" is 32 and exceeds 31 just as "032" does.
    ExpectCodes(TextValidatorUnsignedInt(8, 31),
                {{"010", OK}, {"031", OK}, {"032", HIGH}, {"0x20", HIGH}, {"7", LOW}});
    ExpectCodes(TextValidatorDecimal(-5, 5),
                {{"-6", LOW}, {"6", HIGH}, {"+5", OK}, {"-05", OK}, {"05", OK}, {"0x1", BAD}});
    // Overflow wins over the range: 21 is too large, but 4294967296 does not fit 32 bits and is
    // invalid.
    ExpectCodes(
        TextValidatorUnsignedDecimal(10, 20),
        {{"9", LOW}, {"21", HIGH}, {"015", OK}, {"4294967296", BAD}, {"99999999999", BAD}, {"-1", BAD}});
    // Digits are read in base 16 without a prefix, so "100" is 256 and exceeds 0xFF, while "0x1f"
    // is refused for its x. Nine digits, as in "100000000", no longer fit 32 bits.
    ExpectCodes(TextValidatorHex(0x10, 0xFF),
                {{"F", LOW}, {"100", HIGH}, {"1f", OK}, {"0x1f", BAD}, {"100000000", BAD}});
    ExpectCodes(TextValidatorHex(), {{"FFFFFFFF", OK}, {"g", BAD}});

    TextValidatorDecimal decimal;
    decimal.SetRange(0, 9);
    ExpectCodes(decimal, {{"10", HIGH}, {"-1", LOW}});
}

TEST(TextValidator, DoubleRangeWithTolerance)
{
    // The decimal point depends on the locale, so the thread is set to "C" for texts such as
    // "10.05".
    testsupport::ScopedThreadLocale c("C");
    // The results fit a tolerance of 1 % of each limit: 10 stretches to 10.1, so 10.05 passes and
    // 10.2 does not, while 0 stays 0 and -0.05 is too small.
    TextValidatorDouble validator(0, 10, 0.01, 0);
    ExpectCodes(validator,
                {{"10.05", OK}, {"10.2", HIGH}, {"-0.05", LOW}, {"0", OK}, {"5e-1", OK}, {"1e", BAD}});
    validator.SetTolerance(0, 0);
    // Without tolerance the limit itself still passes, so the range includes its ends.
    ExpectCodes(validator, {{"10.05", HIGH}, {"10", OK}});
    validator.SetRange(-1, 1);
    ExpectCodes(validator, {{"-1.5", LOW}, {"1", OK}});
    // The default range takes in numbers near the end of double, about 1.8e308. 1e400 cannot be
    // represented and is invalid, not too large.
    ExpectCodes(TextValidatorDouble(), {{"1e308", OK}, {"-1e308", OK}, {"1e400", BAD}, {"", BAD}});
}

TEST(TextValidator, DoubleTakesOnlyTheLocalesDecimalPoint)
{
    {
        // The inner block ends this locale before the German one begins, so the two do not
        // overlap.
        testsupport::ScopedThreadLocale c("C");
        ExpectCodes(TextValidatorDouble(), {{"1.5", OK}, {"1,5", BAD}});
    }
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    // The German locale must be installed on the machine. Stopping here keeps a missing locale
    // from looking like a parsing error.
    ASSERT_TRUE(german.IsOk());
    ExpectCodes(TextValidatorDouble(), {{"1,5", OK}, {"1.5", BAD}});
}

TEST(TextValidator, StringLengthAndTime)
{
    TextValidatorString text(3);
    // An empty text is valid for strings, unlike for numbers, and three characters are still
    // within the limit of 3.
    ExpectCodes(text, {{"abc", OK}, {"abcd", TextValidator::kTooLong}, {"", OK}});
    text.SetMaxLength(5);
    ExpectCodes(text, {{"abcd", OK}});
    ExpectCodes(TextValidatorString(), {{"anything at all", OK}});
    // Hours end at 23, and a lone hour without minutes is no time.
    ExpectCodes(TextValidatorTime(),
                {{"7:05", OK}, {"1:02:03.456", OK}, {"12:30 pm", OK}, {"24:00", BAD}, {"7", BAD}});
    ExpectCodes(TextValidator(), {{"", OK}, {"x", OK}});
}

TEST(TextValidator, ErrorTexts)
{
    EXPECT_EQ(TextValidator::GetErrorText(0), "valid.");
    EXPECT_EQ(TextValidator::GetErrorText(1), "Invalid number!");
    EXPECT_EQ(TextValidator::GetErrorText(2), "Value too small!");
    EXPECT_EQ(TextValidator::GetErrorText(3), "Value too large!");
    EXPECT_EQ(TextValidator::GetErrorText(4), "Text too long!");
    // Codes outside the table, negative ones included, give a text that quotes the number.
    EXPECT_EQ(TextValidator::GetErrorText(7), "Unknown error # 7!");
    EXPECT_EQ(TextValidator::GetErrorText(-1), "Unknown error # -1!");

    // The texts are resource texts of kind Error in the context "TextValidator".
    EXPECT_EQ(LookupResText("Error", "TextValidator", "ErrMax"), "Value too large!");
    int found = 0;
    for (ResText* text : GetResTextRegistry())
        if (text->GetContext() == "TextValidator" && text->GetKey() == "ErrMax")
        {
            // Loading a text in place of the default acts like a translation. GetErrorText must
            // return it at once, so it may not keep a copy of the earlier text.
            text->SetLoadedText(wxString::FromUTF8("Wert zu groß!"));
            ++found;
        }
    // The key must be registered exactly once.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(TextValidator::GetErrorText(3), wxString::FromUTF8("Wert zu groß!"));
    // The registry outlives this test. A German text left in it would break the test that expects
    // "Value too large!" in a message.
    for (ResText* text : GetResTextRegistry())
        if (text->GetContext() == "TextValidator")
            text->SetLoadedText("");
}

TEST(TextValidator, ValidatorsCloneTheirCheckerAndValues)
{
    const SyntaxCheckerTime prototype(SyntaxCheckerTime::kAmPm);
    const TextValidator validator(&prototype);
    // The validator owns a copy of the checker with the same class and settings: the address
    // differs, but the pm time still passes.
    EXPECT_NE(&validator.GetChecker(), &prototype);
    const SyntaxChecker& checker = validator.GetChecker();
    EXPECT_EQ(typeid(checker), typeid(SyntaxCheckerTime));
    EXPECT_EQ(validator.CheckText("1:00 pm"), OK);

    const TextValidatorDouble original(0, 10, 0.01, 0);
    // Clone hands the new object to the caller, so the unique_ptr deletes it.
    std::unique_ptr<wxObject> cloned(original.Clone());
    auto* copy = dynamic_cast<TextValidatorDouble*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(&copy->GetChecker(), &original.GetChecker());
    ExpectCodes(*copy, {{"10.05", OK}, {"10.2", HIGH}, {"1.2.3", BAD}});

    // Attaching to a control clones, keeping class and values.
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "clone");
    auto* text = new wxTextCtrl(dialog, wxID_ANY);
    // SetValidator stores a clone of this temporary, so the attached one has to be fetched from
    // the control. It goes away with the control when the dialog is destroyed.
    text->SetValidator(TextValidatorUnsignedDecimal(10, 20));
    auto* attached = dynamic_cast<TextValidatorUnsignedDecimal*>(text->GetValidator());
    ASSERT_NE(attached, nullptr);
    ExpectCodes(*attached, {{"9", LOW}, {"15", OK}});
    dialog->Destroy();
}

TEST(TextValidator, CreatedByClassName)
{
    // Objects made by name come from the default constructor, so these cases also fix the default
    // ranges, such as the full 32 bits for the integer classes.
    const std::pair<const char*, std::vector<Case>> classes[] = {
        {"TextValidator", {{"x", OK}}},
        {"TextValidatorString", {{"x", OK}}},
        {"TextValidatorDouble", {{"1e308", OK}, {"x", BAD}}},
        {"TextValidatorDecimal", {{"-2147483648", OK}, {"2147483648", BAD}}},
        {"TextValidatorUnsignedDecimal", {{"4294967295", OK}, {"-1", BAD}}},
        {"TextValidatorInt", {{"0x7fffffff", OK}, {"0x80000000", BAD}}},
        {"TextValidatorUnsignedInt", {{"0xffffffff", OK}, {"0x", BAD}}},
        {"TextValidatorHex", {{"ffffffff", OK}, {"0x1", BAD}}},
        {"TextValidatorTime", {{"23:59:59.999", OK}, {"12:00 am", OK}, {"24:00", BAD}}},
    };
    for (const auto& [name, cases] : classes)
    {
        // wxCreateDynamicObject returns null for a class name that is not registered, which the
        // assertion below catches. The caller owns the object.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        auto* validator = dynamic_cast<TextValidator*>(object.get());
        ASSERT_NE(validator, nullptr) << name;
        EXPECT_EQ(validator->GetClassInfo()->GetClassName(), wxString(name));
        ExpectCodes(*validator, cases);
    }
}

namespace
{
// A dialog with one text control that accepts decimals from 0 to 100. The handler bound to the
// control records the keys that get past the validator, because wxWidgets offers an event to the
// validator before the control's own handlers.
class ValidatedDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        dialog = new wxDialog(nullptr, wxID_ANY, "validated", wxPoint(60, 60), wxSize(300, 200));
        text = new wxTextCtrl(dialog, wxID_ANY);
        text->SetValidator(TextValidatorDecimal(0, 100));
        // This is the clone held by the control, so it must not be deleted here or used after the
        // dialog is gone.
        validator = static_cast<TextValidator*>(text->GetValidator());
        text->Bind(wxEVT_CHAR,
                   [this](wxKeyEvent& e)
                   {
                       reached.push_back(e.GetKeyCode());
                       e.Skip();
                   });
        // The setting is static and holds for all validators, so TearDown has to switch it back.
        wxValidator::SuppressBellOnError(true);
    }
    void TearDown() override
    {
        wxValidator::SuppressBellOnError(false);
        dialog->Destroy();
    }

    // A key event sent to the control as the toolkit would; true when it reached the control.
    bool Passes(int keyCode)
    {
        reached.clear();
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = keyCode;
        // Codes from WXK_START on stand for special keys and carry no character.
        key.m_uniChar = keyCode < WXK_START ? keyCode : WXK_NONE;
        key.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(key);
        return reached.size() == 1;
    }

    wxDialog* dialog = nullptr;
    wxTextCtrl* text = nullptr;
    TextValidator* validator = nullptr;
    std::vector<int> reached;
};
} // namespace

TEST_F(ValidatedDialog, KeyFilterDropsRefusedCharactersOnly)
{
    // The minus sign passes although the range starts at 0: the filter looks at single characters,
    // and the range is checked on the whole text.
    for (int key : std::initializer_list<int>{'0', '9', '+', '-'})
        EXPECT_TRUE(Passes(key)) << key;
    // 300 is the edge case: it is still treated as a character and refused, while codes above it
    // pass.
    for (int key : std::initializer_list<int>{'a', 'x', ' ', '.', 0xE4, 300})
        EXPECT_FALSE(Passes(key)) << "dropped: " << key;
    // Control keys, Delete and every key code above 300 (cursor and function keys) pass.
    for (int key : std::initializer_list<int>{WXK_BACK, WXK_TAB, WXK_RETURN, WXK_ESCAPE, WXK_DELETE, WXK_LEFT,
                                              WXK_HOME, WXK_F2, 0x20AC})
        EXPECT_TRUE(Passes(key)) << "passed: " << key;

    // A validator without a window filters nothing.
    TextValidatorDecimal loose;
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'a';
    loose.ProcessEvent(key);
    // A skipped event goes on to the next handler, so the 'a' that the attached validator drops is
    // let through here.
    EXPECT_TRUE(key.GetSkipped());
}

TEST_F(ValidatedDialog, TypedTextKeepsOnlyAcceptedCharacters)
{
    dialog->Show();
    text->SetFocus();
    // Simulated keys go to the window with the focus, so typing must wait for it.
    testsupport::WaitUntil([&] { return text->HasFocus(); }, std::chrono::seconds(5),
                           [] { wxTheApp->Yield(true); });
    wxUIActionSimulator sim;
    // The filter drops a and b, which leaves "12-3". Left puts the caret before the 3, and
    // Backspace then removes the minus, giving "123".
    sim.Text("1a2-b3");
    sim.Char(WXK_LEFT);
    sim.Char(WXK_BACK);
    // The simulated keys arrive through the event loop, so the text has to be polled while events
    // are handled.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return text->GetValue() == "123"; }, std::chrono::seconds(5),
                                       [] { wxTheApp->Yield(true); }))
        << text->GetValue().utf8_string();
}

TEST_F(ValidatedDialog, ValidateShowsTheReason)
{
    MessageRecorder recorder;
    // ChangeValue sets the text without going through the key filter, so texts that could not be
    // typed, like "5x" below, can be tested.
    text->ChangeValue("50");
    EXPECT_EQ(validator->GetError(), OK);
    EXPECT_TRUE(dialog->Validate());
    EXPECT_TRUE(recorder.Messages().empty());

    text->ChangeValue("500");
    EXPECT_EQ(validator->GetError(), HIGH);
    EXPECT_FALSE(dialog->Validate());
    text->ChangeValue("5x");
    // Called directly to check that the window passed in becomes the parent of the message.
    EXPECT_FALSE(validator->Validate(dialog));
    // Take also empties the recorder, so the check at the end sees just what came later. GetError
    // adds no message: two failed validations give two entries.
    const auto messages = recorder.Take();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, "Value too large!");
    EXPECT_EQ(messages[0].caption, GetErrorCaption());
    EXPECT_EQ(messages[0].style, MSG_ICON_ERROR | MSG_CLOSE);
    EXPECT_NE(messages[0].parent, nullptr); // whatever window wxWidgets validates with
    EXPECT_EQ(messages[1].parent, dialog);
    EXPECT_FALSE(messages[0].details.has_value());
    EXPECT_EQ(messages[1].message, "Invalid number!");

    // A disabled control is always valid.
    text->Disable();
    // The control still holds "5x", so the result comes from its being disabled and not from its
    // text.
    EXPECT_EQ(validator->GetError(), OK);
    EXPECT_TRUE(validator->Validate(dialog));
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST(TextValidator, OnlyEnabledTextControlsAreChecked)
{
    TextValidatorDecimal alone(0, 1);
    EXPECT_EQ(alone.GetError(), OK) << "no window";
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "other");
    // The label "5" lies outside 0 ... 1, so a validator that read it would report an error.
    auto* button = new wxButton(dialog, wxID_ANY, "5");
    button->SetValidator(TextValidatorDecimal(0, 1));
    EXPECT_EQ(static_cast<TextValidator*>(button->GetValidator())->GetError(), OK) << "not a text control";
    dialog->Destroy();
}
