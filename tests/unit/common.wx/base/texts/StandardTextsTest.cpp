/*
 * Checks the library's predefined texts through the registry in which they enter themselves.
 * Single texts are compared through LookupResText, while groups are collected by context or by
 * their position in the registry and then counted. The expected order and counts mirror the
 * definitions, so adding, removing or moving a standard text means changing the numbers or lists
 * here too.
 */
#include "common.wx/base/texts/StandardTexts.h"

#include "common.wx/base/texts/ResTextRegistry.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace
{
// The result keeps the registry's order, which the button test relies on. The context must match
// exactly, including case.
std::vector<const qzx::ResText*> TextsOfContext(const wxString& context)
{
    std::vector<const qzx::ResText*> texts;
    for (const qzx::ResText* text : GetResTextRegistry())
    {
        if (text->GetContext() == context)
            texts.push_back(text);
    }
    return texts;
}
} // namespace

TEST(StandardTexts, ButtonsInConstructionOrder)
{
    const char* captions[] = {"&Ok",        "&Cancel", "&Apply",    "&Yes",    "&No",    "&Yes to All",
                              "&No to All", "&Abort",  "&Retry",    "&Ignore", "&Close", "&Next",
                              "&Back",      "&Finish", "&Continue", "&Undo",   "&Save"};
    std::vector<const qzx::ResText*> buttons;
    for (const qzx::ResText* text : TextsOfContext("Application"))
    {
        if (text->GetEntryType() == "Button")
            buttons.push_back(text);
    }
    // Stops on a different count, because the loop below uses the same index for both lists.
    ASSERT_EQ(buttons.size(), std::size(captions));
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ(buttons[i]->GetText(), captions[i]);
        // Cutting off the first character gives the key just because these captions have their
        // single ampersand in front: "&Yes to All" becomes "Yes to All". A caption such as "E&xit"
        // would need another check.
        EXPECT_EQ(buttons[i]->GetKey(), wxString(captions[i]).Mid(1));
    }
}

TEST(StandardTexts, LookupByEntryTypeContextAndKey)
{
    // Each row holds type, context, key and expected text. Placeholders such as $1 are expected
    // unfilled, since a lookup does no formatting. A mistyped key fails with the joined search
    // terms as the actual value.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"Button", "Application", "Yes to All", "&Yes to All"},
        {"Text", "Application", "message.saveAs", "Save as"},
        {"Menu", "Application", "file.open", "&Open\tCTRL+O"},
        {"Menu", "Application", "help file.open", "Open file"},
        {"Menu", "Application", "help file.open_", "Open file '$1'"},
        {"Menu", "Application", "help tool.open", "Open file"},
        {"Menu", "Application", "file.exit(window)", "E&xit"},
        {"Menu", "Application", "help file.exit(window)", "Exit and close window"},
        {"Menu", "Application", "help help.manuals", "manuals"},
        {"Menu", "Application", "help.about", "&About $1"},
        {"Error", "Application", "error.system", "System error #$1 - '$2'."},
        {"Error", "Application", "error.conf.type",
         "E10217 Incorrect type of configuration entry '$1'. '$2' expected."},
        {"Text", "EditCtrl", "MaxLen", "Max length = $1 characters"},
        {"Text", "Application", "Test", "test,.;"},
        {"Text", "LanguageSelectDlg", "Title", "Select language"},
        {"Text", "ReadLanguageFile", "ErrorFile", "Errors in file '$1':\n"},
        {"Error", "ReadLanguageFile", "ErrorMissingEntry",
         "E10105 Missing entry type='$1', domain='$2', key='$3'!"},
        {"Error", "WriteLanguageFile", "ErrorFileOpen", "E10112 Can not open file '$1'!"},
        {"Text", "WriteLanguageFile", "FileWritten", "Text resources written to file '$1'."},
    };
    for (const auto& [type, context, key, text] : cases)
        EXPECT_EQ(LookupResText(type, context, key), text) << key;
}

TEST(StandardTexts, CountsOfEachGroup)
{
    // Both counters add up comparison results, where true counts as 1.
    size_t menus = 0, errors = 0;
    for (const qzx::ResText* text : TextsOfContext("Application"))
    {
        // The library's own error texts; the program's catalogue texts share the context.
        errors += text->GetEntryType() == "Error" && text->GetKey().StartsWith("error.");
    }
    // The library's menu texts are registered in one run, from its first to its last; the
    // program's shared menu texts share the context.
    const auto& registry = GetResTextRegistry();
    // The search compares addresses, so it finds these very objects and not texts that merely have
    // the same key.
    const auto first = std::find(registry.begin(), registry.end(), &qzx::StandardTexts::MenuFile);
    const auto last = std::find(registry.begin(), registry.end(), &qzx::StandardTexts::HelpHelpManuals);
    // If the first text were missing, its iterator would be the end and the comparison would fail;
    // a missing last text is caught by the second condition. The inclusive loop below therefore
    // stays inside the registry.
    ASSERT_TRUE(first < last && last != registry.end());
    for (auto it = first; it <= last; ++it)
        menus += (*it)->GetEntryType() == "Menu";
    EXPECT_EQ(menus, 78u); // 42 rows, 36 of them with a help string
    EXPECT_EQ(errors, 23u);
    EXPECT_EQ(TextsOfContext("ReadLanguageFile").size(), 15u);
    EXPECT_EQ(TextsOfContext("WriteLanguageFile").size(), 3u);
    EXPECT_EQ(TextsOfContext("EditCtrl").size(), 3u);
}

// A lookup returns the first match, so a second text with the same type, context and key could
// never be reached through it. The set refuses a triple it already holds, and the message then
// names the duplicate.
TEST(StandardTexts, EveryRegisteredTextIsUnique)
{
    std::set<std::tuple<wxString, wxString, wxString>> seen;
    for (const qzx::ResText* text : GetResTextRegistry())
        EXPECT_TRUE(seen.emplace(text->GetEntryType(), text->GetContext(), text->GetKey()).second)
            << text->GetEntryType() << "|" << text->GetContext() << "|" << text->GetKey();
}
