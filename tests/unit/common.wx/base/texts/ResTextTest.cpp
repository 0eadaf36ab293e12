/*
 * Checks texts that register themselves on construction and are then found by entry type, context
 * and key. A text shows its loaded text if it has one and its default otherwise, and the Format
 * methods fill the placeholders of whichever is shown. Lookup, reference resolving and the custom
 * text functions share one registry that outlives a single test, so tests that check its size
 * compare it with a value taken at their start.
 */
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextButton.h"
#include "common.wx/base/texts/ResTextError.h"
#include "common.wx/base/texts/ResTextMenu.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/base/texts/ResTextSetup.h"
#include "common.wx/base/texts/ResTextStatus.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

namespace
{
// These texts have static lifetime and are registered before the tests use them. A local text with
// the same type, context and key would come second in a lookup.
qzx::ResTextError fileNotFound("ResTextTest", "error.file.notfound", "E10200 File '$1' not found!");
qzx::ResText twice("ResTextTest", "twice", "$1 and $1, not $2");
qzx::ResText outOfOrder("ResTextTest", "order", "E1001 Error in line $2, column $3 in XML-File '$1':\n'$4'!");
qzx::ResTextMenu fileOpen("ResTextTest", "file.open", "&Open\tCTRL+O");
// The caption comes first here and the context second; the key is derived from the caption.
qzx::ResTextButton yesToAll("&Yes to All", "ResTextTest");
qzx::ResTextStatus status("ResTextTest", "online", "Connected");
ResTextSetup setup("ResTextTest", "welcome", "Welcome");
} // namespace

TEST(ResText, KeyLosesEveryAmpersandAndTextKeepsIt)
{
    qzx::ResText save("ResTextTest", "&Save", "&Save");
    EXPECT_EQ(save.GetKey(), "Save");
    EXPECT_EQ(save.GetText(), "&Save");
    // A doubled ampersand is not treated as an escaped one: both are dropped, which leaves "ab".
    qzx::ResText doubled("ResTextTest", "a&&b&", "x");
    EXPECT_EQ(doubled.GetKey(), "ab");
    EXPECT_EQ(doubled.GetContext(), "ResTextTest");
}

TEST(ResText, KindsAnswerTheirEntryTypeThroughTheBase)
{
    const std::pair<const qzx::ResText*, const char*> cases[] = {
        {&twice, "Text"},      {&fileOpen, "Menu"}, {&fileNotFound, "Error"},
        {&yesToAll, "Button"}, {&status, "Status"}, {&setup, "Setup"},
    };
    for (const auto& [text, word] : cases)
        EXPECT_EQ(text->GetEntryType(), word) << text->GetKey();
    EXPECT_EQ(yesToAll.GetKey(), "Yes to All");
    EXPECT_EQ(yesToAll.GetText(), "&Yes to All");
    EXPECT_EQ(yesToAll.GetContext(), "ResTextTest");
}

// The steps run from $1 upwards, each on the result of the one before. Format2("$2", "y") on the
// text twice first gives "$2 and $2, not $2"; the second step then replaces all three, giving "y
// and y, not y".
TEST(ResText, PlaceholdersAreFilledInSequence)
{
    EXPECT_EQ(fileNotFound.Format1("abc"), "E10200 File 'abc' not found!");
    EXPECT_EQ(twice.Format1("x"), "x and x, not $2");
    // An argument holding a later placeholder is filled by the later step.
    EXPECT_EQ(twice.Format2("$2", "y"), "y and y, not y");
    EXPECT_EQ(twice.Format2("", "y"), " and , not y");
    EXPECT_EQ(outOfOrder.Format4("f.xml", "3", "7", "<a"),
              "E1001 Error in line 3, column 7 in XML-File 'f.xml':\n'<a'!");
    // Three arguments fill $1 to $3, and $4 stays in the text as written.
    EXPECT_EQ(outOfOrder.Format3("f", "1", "2"), "E1001 Error in line 1, column 2 in XML-File 'f':\n'$4'!");
    // An argument without a placeholder has no effect.
    EXPECT_EQ(fileOpen.Format1("x"), "&Open\tCTRL+O");
}

TEST(ResText, LoadedTextWinsUntilEmptiedAgain)
{
    qzx::ResText text("ResTextTest", "loaded", "Default $1");
    text.SetLoadedText("Geladen $1");
    EXPECT_EQ(text.GetText(), "Geladen $1");
    EXPECT_EQ(text.Format1("a"), "Geladen a");
    EXPECT_EQ(text.GetDefaultText(), "Default $1");
    // An empty loaded text counts as none, so loading cannot blank out a text.
    text.SetLoadedText("");
    EXPECT_EQ(text.GetText(), "Default $1");
}

TEST(ResTextRegistry, HoldsTextsInConstructionOrder)
{
    const size_t before = GetResTextRegistry().size();
    qzx::ResText a("ResTextTest", "first", "1");
    qzx::ResTextMenu b("ResTextTest", "second", "2");
    const auto& registry = GetResTextRegistry();
    ASSERT_EQ(registry.size(), before + 2);
    // The registry holds the addresses of the text objects, not copies of them.
    EXPECT_EQ(registry[before], &a);
    EXPECT_EQ(registry[before + 1], &b);
}

TEST(ResTextRegistry, LookupMatchesEntryTypeContextAndKeyExactly)
{
    EXPECT_EQ(LookupResText("Menu", "ResTextTest", "file.open"), "&Open\tCTRL+O");
    // A miss returns the three search terms joined by bars, so a missing text shows up by name
    // instead of as a blank.
    EXPECT_EQ(LookupResText("Menu", "ResTextTest", "nothing"), "Menu|ResTextTest|nothing");
    EXPECT_EQ(LookupResText("Text", "ResTextTest", "file.open"), "Text|ResTextTest|file.open");
    EXPECT_EQ(LookupResText("Menu", "restexttest", "file.open"), "Menu|restexttest|file.open");
    EXPECT_EQ(LookupResText("Button", "ResTextTest", "Yes to All"), "&Yes to All");
    // The library's standard texts are registered in every program.
    EXPECT_EQ(LookupResText("Menu", "Application", "file.open"), "&Open\tCTRL+O");
}

TEST(ResTextRegistry, LookupReturnsTheShownTextOfTheFirstMatch)
{
    qzx::ResText first("ResTextTest", "dup", "one");
    qzx::ResText second("ResTextTest", "dup", "two");
    second.SetLoadedText("zwei");
    // The search ends at the first match, even though the second text has a loaded text and the
    // first has not.
    EXPECT_EQ(LookupResText("Text", "ResTextTest", "dup"), "one");
    first.SetLoadedText("eins");
    EXPECT_EQ(LookupResText("Text", "ResTextTest", "dup"), "eins");
}

TEST(ResTextRegistry, ResolvesOnlyReferencesWithTheLowerCasePrefix)
{
    // An input without the prefix comes back unchanged, and so does the bare prefix. With one bar
    // the parts are type and key and the context is empty; with no bar the single word serves as
    // both type and key. Those references match no text, so the joined terms of the failed lookup
    // show how the input was split.
    const std::pair<const char*, const char*> cases[] = {
        {"resource:Menu|ResTextTest|file.open", "&Open\tCTRL+O"},
        {"Resource:Menu|ResTextTest|file.open", "Resource:Menu|ResTextTest|file.open"},
        {"resource:", "resource:"},
        {"resource", "resource"},
        {"plain text", "plain text"},
        {"label: value", "label: value"},
        {"resource:Menu|file", "Menu||file"},
        {"resource:Menu", "Menu||Menu"},
        {"resource:Text|A|B|C", "Text|A|B|C"},
        {"resource:Error|ResTextTest|error.file.notfound", "E10200 File '$1' not found!"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ResolveResourceText(input), expected) << input;
}

TEST(ResTextRegistry, CustomTextsAreCreatedOnceAndFoundByContextAndKey)
{
    const size_t before = GetResTextRegistry().size();
    // Context comes before key here, but the creating call below takes the key first. Swapped
    // arguments would still compile. This check also needs a pair that nothing has created
    // earlier.
    EXPECT_EQ(FindCustomResText("CustomCtx", "k"), nullptr);
    qzx::ResText* made = GetOrCreateCustomResText("k", "CustomCtx", "first default");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetEntryType(), "Text");
    // A second call returns the existing object and ignores the default it is given.
    EXPECT_EQ(GetOrCreateCustomResText("k", "CustomCtx", "other default"), made);
    EXPECT_EQ(made->GetDefaultText(), "first default");
    EXPECT_EQ(FindCustomResText("CustomCtx", "k"), made);
    EXPECT_EQ(GetResTextRegistry().size(), before + 1);
    made->SetLoadedText("custom");
    EXPECT_EQ(LookupResText("Text", "CustomCtx", "k"), "custom");
    // Static texts are not custom texts.
    EXPECT_EQ(FindCustomResText("ResTextTest", "twice"), nullptr);
}

TEST(ResTextRegistry, ATextThatDiesLeavesTheRegistry)
{
    const size_t before = GetResTextRegistry().size();
    {
        qzx::ResText shortLived("ResTextTest", "short", "gone");
        EXPECT_EQ(LookupResText("Text", "ResTextTest", "short"), "gone");
    }
    // The destructor took the entry out; otherwise the registry would keep a pointer to a dead
    // object.
    EXPECT_EQ(GetResTextRegistry().size(), before);
    EXPECT_EQ(LookupResText("Text", "ResTextTest", "short"), "Text|ResTextTest|short");
}
