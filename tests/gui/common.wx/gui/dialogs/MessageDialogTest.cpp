/*
 * Checks the message boxes both as built objects and as shown dialogs. Buttons, labels, layout and
 * copy text are mostly read from a dialog that is built but not shown; focus, keys, clicks and
 * return codes need one that runs modally. For these a test first registers a handler with
 * ActOnShownDialog and then calls the function that shows the box, which blocks until the handler
 * has ended it. What the handler sees goes into local variables of the test and is compared after
 * the call, when the box is gone. The fixture installs the presenter that shows real dialogs and
 * afterwards puts the previous one back.
 */
#include "common.wx/gui/dialogs/MessageDialog.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"

#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/base/texts/StandardTexts.h"

#include "support/LanguageFolder.h"

#include "gui/ClipboardText.h"
#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Message boxes are shown as dialogs, as in the program.
class MessageDialogs : public testing::Test
{
protected:
    void SetUp() override { m_previous = qzx::DialogMessagePresenter::Install(); }
    void TearDown() override { qzx::MessagePresenter::Set(m_previous); }

private:
    // Not owned: the presenter that was in place before the test, kept only to be set again.
    qzx::MessagePresenter* m_previous = nullptr;
};

// A dialog built but never shown; destroyed at the end of the scope.
struct DialogDeleter
{
    // A dialog is ended with Destroy() and not with delete, because the toolkit may still hold
    // events for a top-level window and puts off its deletion until they are done.
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
using BuiltDialog = std::unique_ptr<qzx::MessageDialog, DialogDeleter>;

// The dialog's buttons, left to right.
std::vector<wxButton*> ButtonsOf(wxWindow* dialog)
{
    // Looks at direct children only. They come in the order of their creation, so they are sorted
    // by position to compare what a user sees from left to right; the dialog has to be laid out by
    // then.
    std::vector<wxButton*> buttons;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(),
              [](wxButton* a, wxButton* b) { return a->GetPosition().x < b->GetPosition().x; });
    return buttons;
}

// Keeps the order given, so one comparison with a list of ids checks both which buttons exist and
// how they are arranged.
std::vector<int> IdsOf(const std::vector<wxButton*>& buttons)
{
    std::vector<int> ids;
    for (wxButton* button : buttons)
        ids.push_back(button->GetId());
    return ids;
}

// What the dialog drew in its client area, read back through a client context (unlike a screen
// grab, windows lying over it do not show).
wxImage Screenshot(wxWindow* window)
{
    // The repaint is asked for, carried out and followed by a run of the pending events, so that
    // the copy below does not catch a half drawn dialog.
    window->Refresh();
    window->Update();
    wxYield();
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    {
        // The block ends the memory context before the conversion, as the bitmap must no longer be
        // selected into a context when it is read.
        wxClientDC screen(window);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    return bitmap.ConvertToImage();
}

// A pixel is dark when its three channels add up to less than 300: (120, 80, 90) gives 290 and
// counts, a light grey (200, 200, 200) gives 600 and does not. The area has to lie inside the
// image.
int CountDarkPixels(const wxImage& image, const wxRect& area)
{
    int dark = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 100)
                ++dark;
    return dark;
}
} // namespace

// The order of the buttons is fixed and does not depend on how the style is written: MSG_NO |
// MSG_YES still gives Yes before No.
TEST_F(MessageDialogs, StandardButtonsFollowTheStyleWordInTableOrder)
{
    struct Case
    {
        uint32_t style;
        std::vector<int> ids;
        std::vector<wxString> labels;
        // Whether the title bar has a close box. In these cases it has one when there is a Cancel
        // or a Close button, or when Ok is the only button; Yes/No and Abort/Retry/Ignore force a
        // choice.
        bool closeBox;
    };
    // The first style sets ten button bits at once and so shows the whole order; the last one has
    // only an icon and gives a box without buttons.
    const Case cases[] = {
        {0x7FB,
         {wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO, wxID_YESTOALL, wxID_NOTOALL, wxID_ABORT, wxID_RETRY,
          wxID_IGNORE, wxID_CLOSE},
         {"&Ok", "&Cancel", "&Yes", "&No", "&Yes to All", "&No to All", "&Abort", "&Retry", "&Ignore",
          "&Close"},
         true},
        {MSG_NO | MSG_YES, {wxID_YES, wxID_NO}, {"&Yes", "&No"}, false},
        {MSG_CLOSE | MSG_ICON_ERROR, {wxID_CLOSE}, {"&Close"}, true},
        {MSG_OK | MSG_ICON_WARNING, {wxID_OK}, {"&Ok"}, true},
        {MSG_CANCEL, {wxID_CANCEL}, {"&Cancel"}, true},
        {MSG_RETRY | MSG_IGNORE | MSG_ABORT,
         {wxID_ABORT, wxID_RETRY, wxID_IGNORE},
         {"&Abort", "&Retry", "&Ignore"},
         false},
        {MSG_ICON_INFORMATION, {}, {}, false},
    };
    for (const Case& c : cases)
    {
        BuiltDialog dialog(new qzx::MessageDialog(nullptr, "message", "caption", c.style));
        const auto buttons = ButtonsOf(dialog.get());
        EXPECT_EQ(IdsOf(buttons), c.ids) << std::hex << c.style;
        // Bounded by both lists: a wrong number of buttons is already reported by the ids, and the
        // loop must not read past the shorter list.
        for (size_t i = 0; i < buttons.size() && i < c.labels.size(); ++i)
        {
            EXPECT_EQ(buttons[i]->GetLabel(), c.labels[i]) << std::hex << c.style;
            EXPECT_EQ(buttons[i]->GetName(), "button");
        }
        EXPECT_EQ(dialog->HasFlag(wxCLOSE_BOX), c.closeBox) << std::hex << c.style;
        EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(dialog->GetTitle(), "caption");
        EXPECT_EQ(dialog->GetName(), "dialog");
        EXPECT_EQ(dialog->GetCopyText(), "message");
    }
}

TEST_F(MessageDialogs, ButtonsShowTheCurrentTranslation)
{
    // The label is fetched while the dialog is built, so the translation is set before and can be
    // taken back right after. Loading an empty text returns to the built-in one, which keeps the
    // other tests in English.
    qzx::StandardTexts::ButtonYes.SetLoadedText("&Ja");
    BuiltDialog dialog(new qzx::MessageDialog(nullptr, "message", "caption", MSG_YES | MSG_NO));
    qzx::StandardTexts::ButtonYes.SetLoadedText(wxEmptyString);
    const auto buttons = ButtonsOf(dialog.get());
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetLabel(), "&Ja");
    EXPECT_EQ(buttons[1]->GetLabel(), "&No");
}

TEST_F(MessageDialogs, LayoutIconTextAndWidening)
{
    // The ampersand of a message is an ordinary character and must not become a mnemonic, so it is
    // expected in the label text. Each line of the message gets a static text of its own.
    BuiltDialog dialog(new qzx::MessageDialog(nullptr, "First line & more\nsecond line", "caption",
                                              MSG_ICON_QUESTION | MSG_YES | MSG_NO | MSG_RESIZABLE));
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    auto* icon = dynamic_cast<wxStaticBitmap*>(dialog->FindWindow("staticBitmap"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetBitmap().IsOk());
    std::vector<wxStaticText*> lines;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            lines.push_back(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetLabelText(), "First line & more");
    EXPECT_EQ(lines[1]->GetLabelText(), "second line");
    // Icon left of the text, text above the buttons, everything inside the dialog.
    EXPECT_LT(icon->GetRect().GetRight(), lines[0]->GetPosition().x);
    // The last line of text has to end above the buttons; the first would not be enough, as the
    // lines lie below each other.
    const auto buttons = ButtonsOf(dialog.get());
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_LT(lines[1]->GetRect().GetBottom(), buttons[0]->GetPosition().y);
    const wxRect client(dialog->GetClientSize());
    for (wxWindow* child : dialog->GetChildren())
        EXPECT_TRUE(client.Contains(child->GetRect())) << child->GetName();
    const wxSize size = dialog->GetSize();
    // Half of 1.5 is 0.75, so the width must be at least three quarters of the height, written
    // without fractions: a box 200 high has to be at least 150 wide (150 * 4 = 200 * 3).
    EXPECT_GE(size.x * 4, size.y * 3) << "widened to at least halfway to 1.5 x the height";

    // An icon value without a picture still creates the bitmap window, only with an invalid
    // bitmap, whereas a style without icon bits creates no such window.
    BuiltDialog odd(new qzx::MessageDialog(nullptr, "m", "c", 0x30000 | MSG_OK));
    auto* empty = dynamic_cast<wxStaticBitmap*>(odd->FindWindow("staticBitmap"));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->GetBitmap().IsOk());

    BuiltDialog plain(new qzx::MessageDialog(nullptr, "m", "c", MSG_OK));
    EXPECT_EQ(plain->FindWindow("staticBitmap"), nullptr);
}

// A long line is wrapped at its blanks into lines no wider than half the screen, each of them whole in
// its static text; a line break of the message still breaks; a word longer than the limit stays one.
TEST_F(MessageDialogs, LongLinesWrapAtBlanksWithinHalfTheScreen)
{
    const wxString demo =
        "The file '/home/technician/drevan/files/@SIMULATOR@.inv' is the demo that comes with "
        "the program and cannot be replaced. Save the parameters under another name or in "
        "another folder.";
    // A word without a blank, 100 characters long, which the wrapping has no place to break.
    const wxString word(wxUniChar('x'), 100);
    BuiltDialog dialog(new qzx::MessageDialog(nullptr, demo + "\nsecond paragraph\n" + word, "caption",
                                              MSG_ICON_ERROR | MSG_CLOSE));
    const int screen = wxGetDisplaySize().x;
    wxString shown;
    std::vector<wxStaticText*> lines;
    for (wxWindow* child : dialog->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            lines.push_back(text);
    // At least two lines for the wrapped sentence, one for the second paragraph and one for the
    // long word.
    ASSERT_GE(lines.size(), 4u);
    for (wxStaticText* line : lines)
    {
        const wxString text = line->GetLabelText();
        // The lines are joined with a bar, so the text shows where each break was made.
        shown += (shown.empty() ? "" : "|") + text;
        // The control must be as wide as its text, otherwise the end of the line would be cut off.
        EXPECT_LE(line->GetTextExtent(text).x, line->GetSize().x) << text;
        // The long word is exempt from the limit of half the screen, but not from the check above
        // that it is shown whole.
        if (text != word)
        {
            EXPECT_LE(line->GetTextExtent(text).x, screen / 2) << text;
        }
    }
    // The words in their order, the paragraphs kept.
    wxString joined = shown;
    // A wrapped line drops the blank at which it breaks, so a blank in place of each bar must give
    // back the message word for word.
    joined.Replace("|", " ");
    EXPECT_EQ(joined, demo + " second paragraph " + word);
    EXPECT_TRUE(shown.Contains("folder.|second paragraph|" + word)) << shown;
    EXPECT_GT(lines.size(), 3u) << "the long line is wrapped: " << shown;
}

// The second and the third button are left out when their id is 0 or their label is empty, and the
// remaining ones move together. The first button is kept even with id 0.
TEST_F(MessageDialogs, CustomFormSkipsMissingButtons)
{
    struct Case
    {
        const char* name;
        uint32_t style;
        int id1, id2, id3;
        wxString label1, label2, label3;
        std::vector<int> ids;
        // Here the close box appears when a button has the id wxID_CANCEL or when the style names
        // a button for Escape, as in "save question"; an Abort button alone does not bring it.
        bool closeBox;
    };
    const Case cases[] = {
        {"save question",
         MSG_ICON_QUESTION | MSG_ESCAPE_THIRD,
         wxID_SAVE,
         wxID_CLOSE,
         wxID_ABORT,
         "&Save",
         "&Discard",
         "&Abort",
         {wxID_SAVE, wxID_CLOSE, wxID_ABORT},
         true},
        {"empty second label",
         0,
         wxID_SAVE,
         wxID_CLOSE,
         wxID_ABORT,
         "&Save",
         "",
         "&Abort",
         {wxID_SAVE, wxID_ABORT},
         false},
        {"third id 0", 0, wxID_SAVE, 5200, 0, "&Save", "&Other", "&Abort", {wxID_SAVE, 5200}, false},
        {"second id 0",
         0,
         wxID_SAVE,
         0,
         wxID_ABORT,
         "&Save",
         "&Other",
         "&Abort",
         {wxID_SAVE, wxID_ABORT},
         false},
        {"first id 0 kept", 0, 0, wxID_NO, 0, "&First", "&No", "", {0, wxID_NO}, false},
        {"second is cancel", 0, wxID_OK, wxID_CANCEL, 0, "&Go", "&Stop", "", {wxID_OK, wxID_CANCEL}, true},
    };
    for (const Case& c : cases)
    {
        BuiltDialog dialog(new qzx::MessageDialog(nullptr, "message", "caption", c.style, c.id1, c.label1,
                                                  c.id2, c.label2, c.id3, c.label3));
        const auto buttons = ButtonsOf(dialog.get());
        // The real id of a first button created with 0 is not known beforehand, so it is set back
        // to 0 to be comparable with the table.
        std::vector<int> ids = IdsOf(buttons);
        // wxWidgets gives a window created with id 0 an id of its own.
        if (c.id1 == 0 && !ids.empty())
            ids[0] = 0;
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(dialog->HasFlag(wxCLOSE_BOX), c.closeBox) << c.name;
        if (!buttons.empty())
        {
            EXPECT_EQ(buttons[0]->GetLabel(), c.label1) << c.name;
        }
    }
}

// Each case shows the box through the default presenter and ends it by simulated input.
TEST_F(MessageDialogs, EndedByClicksKeysAndTheCloseBox)
{
    // The way in which a case ends its box. Clicks and keys need a target button; the close box
    // works on the dialog itself.
    enum class Act
    {
        kClick,
        kEscape,
        kEnter,
        kCloseBox
    };
    struct Case
    {
        const char* name;
        // Called only after the handler is registered, because it blocks until the box has ended.
        std::function<int()> show;
        Act act;
        int target; // button to click / to focus for a key
        int expected;
    };
    // Returns a function that shows the box later. The style is captured by value, since the
    // parameter is gone when that function runs.
    auto standard = [](uint32_t style)
    { return [style] { return ShowMessageDialog(nullptr, "m", "c", style); }; };
    auto save = [](uint32_t style, int id2)
    {
        return [=]
        { return ShowThreeButtonDialog(nullptr, "Save?", "c", style, "&Save", id2, "&Discard", "&Abort"); };
    };
    // The caller gives no ids here: the first button returns wxID_OK and the second wxID_ABORT, as
    // the last two cases show.
    auto twoButtons = [] { return ShowTwoButtonDialog(nullptr, "m", "c", 0x240000, "&Go on", "&Stop"); };
    // Escape and the close box can differ. With a single button Escape returns that button's id,
    // so an error box gives wxID_CLOSE, while the close box gives wxID_CANCEL. In the box with
    // three buttons the style decides for both: 0x440000 leads to the third button, 0x240000 to
    // the second, whatever id that has.
    const Case cases[] = {
        {"yes clicked", standard(MSG_YES | MSG_NO), Act::kClick, wxID_YES, wxID_YES},
        {"no clicked", standard(MSG_YES | MSG_NO), Act::kClick, wxID_NO, wxID_NO},
        {"error box closed by its button", [] { return ShowErrorMessage(nullptr, "bad"); }, Act::kClick,
         wxID_CLOSE, wxID_CLOSE},
        {"error box escaped", [] { return ShowErrorMessage(nullptr, "bad"); }, Act::kEscape, wxID_CLOSE,
         wxID_CLOSE},
        {"error box close box", [] { return ShowErrorMessage(nullptr, "bad"); }, Act::kCloseBox, 0,
         wxID_CANCEL},
        {"warning escaped", standard(0x10001), Act::kEscape, wxID_OK, wxID_OK},
        {"warning close box", standard(0x10001), Act::kCloseBox, 0, wxID_CANCEL},
        {"ok/cancel escaped", standard(MSG_OK | MSG_CANCEL), Act::kEscape, wxID_OK, wxID_CANCEL},
        {"ok/cancel close box", standard(MSG_OK | MSG_CANCEL), Act::kCloseBox, 0, wxID_CANCEL},
        {"retry clicked", standard(MSG_RETRY | MSG_CANCEL), Act::kClick, wxID_RETRY, wxID_RETRY},
        {"enter on focused button", standard(MSG_OK | MSG_CANCEL), Act::kEnter, wxID_CANCEL, wxID_CANCEL},
        {"save clicked", save(0x440000, wxID_CLOSE), Act::kClick, wxID_SAVE, wxID_SAVE},
        {"discard clicked", save(0x440000, wxID_CLOSE), Act::kClick, wxID_CLOSE, wxID_CLOSE},
        {"save escaped: third", save(0x440000, wxID_CLOSE), Act::kEscape, wxID_SAVE, wxID_ABORT},
        {"save close box: third", save(0x440000, wxID_CLOSE), Act::kCloseBox, 0, wxID_ABORT},
        {"save escaped: second", save(0x240000, wxID_OK), Act::kEscape, wxID_SAVE, wxID_OK},
        {"save close box: second", save(0x240000, wxID_OK), Act::kCloseBox, 0, wxID_OK},
        {"two buttons escaped", twoButtons, Act::kEscape, wxID_OK, wxID_ABORT},
        {"two buttons first", twoButtons, Act::kClick, wxID_OK, wxID_OK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The reference to the case stays valid, as the box is shown and ended within the same
        // turn of the loop.
        ActOnShownDialog(
            [&c](wxDialog* dialog)
            {
                // A target of 0 means that the case needs no button. A button that is asked for
                // but not found fails here and does not reach the input functions as null.
                wxWindow* target = c.target ? dialog->FindWindow(c.target) : nullptr;
                ASSERT_TRUE(c.target == 0 || target);
                switch (c.act)
                {
                case Act::kClick:
                    ClickWindow(target);
                    break;
                case Act::kEscape:
                    PressKey(target, WXK_ESCAPE);
                    break;
                case Act::kEnter:
                    PressKey(target, WXK_RETURN);
                    break;
                case Act::kCloseBox:
                    // Sends the dialog a close event, as the window's close box does, without
                    // depending on a window manager.
                    dialog->Close();
                    break;
                }
                // The input takes effect only as events are handled, so the handler stays until
                // the box has left its modal state.
                WaitFor([dialog] { return !dialog->IsModal(); });
            });
        EXPECT_EQ(c.show(), c.expected);
    }
}

// Return is pressed without naming a target, so the button that has the focus receives it. The
// returned wxID_NO and the id noted before must agree.
TEST_F(MessageDialogs, QuestionGivesTheFocusToNo)
{
    wxWindowID focused = wxID_NONE;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            // The focus arrives with later events and may not be there yet. If it never comes,
            // focused keeps wxID_NONE and the last check fails.
            WaitFor([] { return wxWindow::FindFocus() != nullptr; });
            if (wxWindow* focus = wxWindow::FindFocus())
                focused = focus->GetId();
            PressKey(nullptr, WXK_RETURN);
            WaitFor([dialog] { return !dialog->IsModal(); });
        });
    EXPECT_EQ(ShowMessageDialog(nullptr, "Delete?", "c", 0x2040018), wxID_NO);
    EXPECT_EQ(focused, wxID_NO);
}

// Return presses the button that has the focus as the box opens, also in the boxes with a details
// list: the language file's row errors and its missing entries.
TEST_F(MessageDialogs, ReturnEndsEveryErrorBoxAlsoWithADetailsList)
{
    testsupport::LanguageFolder folder;
    // One text of the catalogue, and a row without its text.
    const wxString damaged = folder.Write("a.text.csv", {{"Type", "Domain", "Key", "Deutsch|de_DE"},
                                                         {"Button", "Application", "Close", "Schliessen"},
                                                         {"Text", "Application"}});
    const wxString entry = FindLanguage("de_DE", "text.csv", false);
    ASSERT_FALSE(entry.empty());
    struct Case
    {
        const char* name;
        std::function<void()> show;
    };
    // The first box has no list and the other two have one, so the same Return is tried with and
    // without a second control that could take the focus.
    const Case cases[] = {
        {"error box", [] { ShowErrorMessage(nullptr, "bad"); }},
        {"errors in the rows of a language file", [&] { ReadLanguageFile(entry, nullptr, false); }},
        {"entries missing in a language file", [&] { CheckLanguageTexts(entry, nullptr); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Stays wxID_NONE when the box does not end in time, so a Return that went elsewhere shows
        // up as a wrong id.
        int ended = wxID_NONE;
        ActOnShownDialog(
            [&ended](wxDialog* dialog)
            {
                // Without a window manager the X input focus follows the pointer; the box itself
                // chooses the window that takes the key.
                const wxRect area = dialog->GetScreenRect();
                // The point is in the middle of the upper edge, 2 pixels down: inside the dialog,
                // but away from its buttons.
                wxUIActionSimulator().MouseMove(area.GetTopLeft() + wxPoint(area.width / 2, 2));
                ASSERT_TRUE(WaitFor([] { return wxWindow::FindFocus() != nullptr; }));
                PressKey(nullptr, WXK_RETURN);
                // The return code is taken from the dialog here because the functions in the table
                // give no result back.
                if (WaitFor([dialog] { return !dialog->IsModal(); }))
                    ended = dialog->GetReturnCode();
            });
        c.show();
        EXPECT_EQ(ended, wxID_CLOSE);
    }
    // Sets the language and the loaded texts back, so the German file does not show in the tests
    // that follow.
    SetLanguageId("en_US");
    ClearNonBrandTexts();
}

TEST_F(MessageDialogs, CtrlCCopiesTheMessageOtherKeysDoNot)
{
    struct Case
    {
        const char* name;
        int modifiers;
        bool copies;
    };
    // Only Control alone copies; a further modifier turns the key into something else, and the
    // plain letter does nothing.
    const Case cases[] = {
        {"ctrl+c", wxMOD_CONTROL, true},
        {"ctrl+shift+c", wxMOD_CONTROL | wxMOD_SHIFT, false},
        {"ctrl+alt+c", wxMOD_CONTROL | wxMOD_ALT, false},
        {"c alone", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A known text goes onto the clipboard first, so a key that does not copy can be told from
        // one that does.
        WriteClipboardText("before");
        wxString copied;
        ActOnShownDialog(
            [&](wxDialog* dialog)
            {
                // The key goes to the No button and the click to Yes. A result of wxID_YES
                // therefore also shows that the copy key left the box open.
                PressKey(dialog->FindWindow(wxID_NO), 'C', c.modifiers);
                copied = ReadClipboardText();
                ClickWindow(dialog->FindWindow(wxID_YES));
            });
        EXPECT_EQ(ShowMessageDialog(nullptr, "Copy me & you", "c", MSG_YES | MSG_NO), wxID_YES);
        // The ampersand is copied as it stands in the message, not doubled or dropped for the
        // label.
        EXPECT_EQ(copied, c.copies ? "Copy me & you" : "before");
    }

    // The custom form copies its message too.
    WriteClipboardText("before");
    wxString copied;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            // The small letter is used here and the capital above; both have to work.
            PressKey(dialog->FindWindow(wxID_ABORT), 'c', wxMOD_CONTROL);
            copied = ReadClipboardText();
            ClickWindow(dialog->FindWindow(wxID_ABORT));
        });
    EXPECT_EQ(ShowTwoButtonDialog(nullptr, "Custom text", "c", 0x240000, "&Go", "&Stop"), wxID_ABORT);
    EXPECT_EQ(copied, "Custom text");
}

TEST_F(MessageDialogs, CopyCommandPutsMessageAndDetailsOnTheClipboard)
{
    BuiltDialog dialog(
        new qzx::MessageDialog(nullptr, "Message", "c", MSG_ICON_ERROR | MSG_CLOSE | MSG_RESIZABLE));
    wxArrayString details;
    details.Add("one");
    details.Add("two");
    // The details become part of the copy text once the list is added: the message, an empty line,
    // then one line for each entry, the last with its line end too.
    qzx::MessageDialog::AddDetailsList(dialog.get(), &details);
    EXPECT_EQ(dialog->GetCopyText(), "Message\n\none\ntwo\n");
    WriteClipboardText("before");
    // The copy command is handed to the dialog directly, so neither a key nor a shown window is
    // needed.
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    dialog->ProcessWindowEvent(copy);
    EXPECT_EQ(ReadClipboardText(), "Message\n\none\ntwo\n");

    BuiltDialog noList(new qzx::MessageDialog(nullptr, "Message", "c", MSG_CLOSE));
    // Null details add no list and leave the copy text as the message alone. A null dialog is
    // accepted as well; the call only has to return.
    qzx::MessageDialog::AddDetailsList(noList.get(), nullptr);
    EXPECT_EQ(noList->GetCopyText(), "Message");
    EXPECT_EQ(noList->FindWindow("listCtrl"), nullptr);
    qzx::MessageDialog::AddDetailsList(nullptr, &details);
}

TEST_F(MessageDialogs, ErrorBoxWithDetailsScreenshot)
{
    wxArrayString details;
    for (int i = 1; i <= 6; ++i)
        details.Add(wxString::Format("E8002 Missing entry %d in 'devicetexts.csv'", i));

    // Everything the checks need is copied out while the box is open, since its windows no longer
    // exist when ShowErrorMessage returns.
    wxImage shot;
    wxRect listRect, textRect, buttonRect, iconRect;
    wxSize clientSize;
    wxString caption;
    long style = 0;
    int rows = -1;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow("listCtrl"));
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(list->IsShownOnScreen());
            rows = list->GetItemCount();
            listRect = list->GetRect();
            textRect = dialog->FindWindow("staticText")->GetRect();
            iconRect = dialog->FindWindow("staticBitmap")->GetRect();
            buttonRect = dialog->FindWindow(wxID_CLOSE)->GetRect();
            clientSize = dialog->GetClientSize();
            caption = dialog->GetTitle();
            style = dialog->GetWindowStyleFlag();
            // Taken before the click, which ends the dialog.
            shot = Screenshot(dialog);
            ClickWindow(dialog->FindWindow(wxID_CLOSE));
        });
    EXPECT_EQ(ShowErrorMessage(nullptr, "E10105 The language file is incomplete:", MSG_ICON_ERROR | MSG_CLOSE,
                               &details),
              wxID_CLOSE);

    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(SaveShot(shot, "ErrorBoxWithDetails.png"));

    EXPECT_EQ(caption, GetErrorCaption());
    EXPECT_TRUE(style & wxRESIZE_BORDER);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_EQ(rows, 6);
    // The list (at least its 500 x 300) lies between the message and the button.
    EXPECT_EQ(shot.GetSize(), clientSize);
    EXPECT_GE(listRect.width, 500);
    EXPECT_GE(listRect.height, 300);
    EXPECT_GT(clientSize.x, listRect.width);
    EXPECT_LT(textRect.GetBottom(), listRect.y);
    EXPECT_LT(iconRect.GetBottom(), listRect.y);
    EXPECT_LT(listRect.GetBottom(), buttonRect.y);
    EXPECT_EQ(listRect.x, 10);

    // On the picture: the list's rows carry text, its lower part is empty background,
    // and the icon is drawn.
    const int lineHeight = std::max(12, (listRect.height - 40) / 12);
    const wxRect rowsArea(listRect.x + 2, listRect.y + 30, 300, lineHeight * 4);
    // A strip 40 high near the lower end of the list. At a height of 300 it starts 239 below the
    // top, where six rows no longer reach; one dark pixel there would mean that something else was
    // drawn.
    const wxRect emptyArea(listRect.x + 20, listRect.GetBottom() - 60, listRect.width - 40, 40);
    EXPECT_GT(CountDarkPixels(shot, rowsArea), 50);
    EXPECT_EQ(CountDarkPixels(shot, emptyArea), 0);
    // Icon and text are counted together, so the limit does not depend on how dark the icon alone
    // is.
    EXPECT_GT(CountDarkPixels(shot, iconRect) + CountDarkPixels(shot, textRect), 20);
}

TEST_F(MessageDialogs, ErrorBoxWithoutOrWithEmptyList)
{
    long fixedStyle = 0;
    // Starts as the opposite of what is expected, so the check fails if the handler did not run;
    // rows below starts at -1 for the same reason.
    bool fixedHasList = true;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            fixedStyle = dialog->GetWindowStyleFlag();
            fixedHasList = dialog->FindWindow("listCtrl") != nullptr;
            PressKey(dialog->FindWindow(wxID_CLOSE), WXK_ESCAPE);
        });
    EXPECT_EQ(ShowErrorMessage(nullptr, "plain"), wxID_CLOSE);
    EXPECT_FALSE(fixedStyle & wxRESIZE_BORDER);
    EXPECT_FALSE(fixedHasList);

    // An empty list is not the same as none: the box gets its list control with no rows and can be
    // resized, while the box without details has a fixed size.
    const wxArrayString none;
    long emptyStyle = 0;
    int rows = -1;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            emptyStyle = dialog->GetWindowStyleFlag();
            if (auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow("listCtrl")))
                rows = list->GetItemCount();
            dialog->Close();
        });
    EXPECT_EQ(ShowErrorMessage(nullptr, "empty list", MSG_ICON_ERROR | MSG_CLOSE, &none), wxID_CANCEL);
    EXPECT_TRUE(emptyStyle & wxRESIZE_BORDER);
    EXPECT_EQ(rows, 0);
}

// The application name stands in place of $1 in the caption, both in the built-in text and in a
// translated one.
TEST_F(MessageDialogs, ErrorCaptionNamesTheApplicationAndIsTranslatable)
{
    const wxString oldName = wxTheApp->GetAppName();
    wxTheApp->SetAppName("DREVANpc");
    EXPECT_EQ(GetErrorCaption(), "Error - DREVANpc");
    // The text is not accessible by name here, so it is searched for in the registry by its
    // context and key.
    qzx::ResText* title = nullptr;
    for (qzx::ResText* text : GetResTextRegistry())
        if (text->GetContext() == "ErrorMessage" && text->GetKey() == "Title")
            title = text;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetEntryType(), "Text");
    title->SetLoadedText("Fehler - $1");
    EXPECT_EQ(GetErrorCaption(), "Fehler - DREVANpc");
    // The empty text brings back the built-in caption. It and the application name are shared by
    // the whole process, so both are restored for the tests that follow.
    title->SetLoadedText(wxEmptyString);
    wxTheApp->SetAppName(oldName);
}

TEST_F(MessageDialogs, InstalledPresenterShowsTheDialog)
{
    // The answer comes from the hook, which returns wxID_NO as the result before the dialog gets
    // to the screen. The type check shows that the installed presenter built the program's own
    // dialog.
    ModalAnswers::Get().Expect(
        [](wxDialog* dialog)
        {
            EXPECT_NE(dynamic_cast<qzx::MessageDialog*>(dialog), nullptr);
            return wxID_NO;
        });
    EXPECT_EQ(ShowMessageDialog(nullptr, "shown", "c", MSG_YES | MSG_NO), wxID_NO);
}
