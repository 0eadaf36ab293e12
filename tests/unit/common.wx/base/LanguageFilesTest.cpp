/*
 * Checks the language files: CSV tables whose first three columns name a text and whose further
 * columns hold one language each. The tests follow the path of the data, from listing the
 * languages in the file headers, through finding the best entry for an id, to loading the text,
 * custom and brand files into the registered ResText objects. The fixture writes small files to a
 * temporary folder and collects the messages. Texts, language id and configuration are shared by
 * the process, so TearDown has to reset them.
 */
#include "common.wx/base/LanguageFiles.h"

#include "common.wx/base/AppConfig.h"
#include "common.wx/base/ResTextMenu.h"
#include "common.wx/base/ResTextRegistry.h"
#include "common.wx/base/StandardTexts.h"
#include "common.wx/base/Utf16Text.h"

#include "support/FileBytes.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace
{
// Counted from 0, German is column 3 and English column 4; the number in a language entry is this
// index.
const std::string GermanEnglish = "Type,Domain,Key,Deutsch (Deutschland)|de_DE,English (United States)|en_US";

// One call of the message function. Empty details mean that no list was passed, which differs from
// an empty list.
struct Message
{
    wxWindow* parent;
    wxString text;
    std::optional<std::vector<wxString>> details;
};

std::vector<wxString> Strings(const wxArrayString& array)
{
    return std::vector<wxString>(array.begin(), array.end());
}

// A quoted cell as the reader reads it back.
std::string Cell(const wxString& text)
{
    // Quotes are doubled, and line breaks and tabs become a backslash and a letter, so each text
    // stays on one line of the file. The result is UTF-8 because Write expects that.
    wxString cell = text;
    cell.Replace("\"", "\"\"");
    cell.Replace("\n", "\\n");
    cell.Replace("\t", "\\t");
    return "\"" + cell.utf8_string() + "\"";
}

// Restores an environment variable when the scope ends.
class ScopedEnv
{
public:
    // A null value removes the variable for the scope, while an empty string sets it to empty.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as empty.
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

class LanguageFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The language functions search this folder, so each test sees just the files it wrote.
        SetLanguageFolder(folder.Path());
        SetLanguageMessageFunction(
            [this](wxWindow* parent, const wxString& text, const wxArrayString* details)
            {
                // Text and details are copied, since the test looks at them after the call that
                // reported them has returned.
                messages.push_back(
                    {parent, text,
                     details ? std::optional(std::vector<wxString>(details->begin(), details->end()))
                             : std::nullopt});
            });
    }

    void TearDown() override
    {
        // Back to the state at start: English defaults, the id "en_US".
        ReadLanguageFile("English|en_US|3|" + Write("reset.text.csv", {"Type,Domain,Key,English|en_US"}),
                         nullptr, false);
        // The reset file above lies in the temporary folder, so it is read while the folder still
        // exists; the fixture's folder goes away after TearDown.
        SetLanguageFolder(wxString());
        SetLanguageMessageFunction({});
        ClearNonBrandTexts();
        ClearBrandTexts();
        // The argument false keeps wxWidgets from creating a configuration just to clean it.
        if (wxConfigBase* config = wxConfigBase::Get(false))
        {
            config->DeleteEntry("/LanguageId");
            config->Flush();
        }
        // Set hands back the old object, which the caller then owns. Without one this deletes
        // null, which does nothing.
        delete wxConfigBase::Set(nullptr);
    }

    // Writes a language file as the program ships them: UTF-16LE with byte-order mark, CR LF.
    std::string Write(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        const std::string path = folder.File(name);
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(WriteFileBytes(path, "\xFF\xFE" + qzx::ToUtf16LE(wxString::FromUTF8(text))));
        return path;
    }

    // The header and one row for every registered text of the kind (Brand or not): the default
    // behind each prefix, one column per prefix.
    static std::vector<std::string> Rows(const std::string& header, bool brand,
                                         const std::vector<std::string>& prefixes)
    {
        std::vector<std::string> lines{header};
        for (const qzx::ResText* text : GetResTextRegistry())
        {
            // Text files and brand files share the format; the context alone decides which file a
            // text belongs to.
            if ((text->GetContext() == "Brand") != brand)
                continue;
            std::string line =
                Cell(text->GetEntryType()) + "," + Cell(text->GetContext()) + "," + Cell(text->GetKey());
            // The prefix marks the column a text came from: "Hello" becomes "de:Hello" in the
            // German column and stays "Hello" in the English one.
            for (const std::string& prefix : prefixes)
                line += "," + Cell(wxString::FromUTF8(prefix) + text->GetDefaultText());
            lines.push_back(line);
        }
        return lines;
    }

    // Complete text and brand files offering German ("de:" before every default) and English.
    void WriteGermanAndEnglish(std::vector<std::string> extraTextRows = {})
    {
        // The extra rows come after the complete ones, so a row for a registered text repeats an
        // earlier row.
        std::vector<std::string> text = Rows(GermanEnglish, false, {"de:", ""});
        text.insert(text.end(), extraTextRows.begin(), extraTextRows.end());
        textPath = Write("a.text.csv", text);
        brandPath = Write("a.brand.csv", Rows(GermanEnglish, true, {"de:", ""}));
    }

    std::vector<Message> Take()
    {
        // The swap empties the collection, so the next call returns only what was reported since
        // this one.
        std::vector<Message> taken;
        taken.swap(messages);
        return taken;
    }

    TempFolder folder;
    std::string textPath;
    std::string brandPath;
    std::vector<Message> messages;
    // These texts are registered while the fixture lives, so Rows writes a line for them and
    // loading a file fills them.
    qzx::ResText greeting{"LanguageTest", "Greeting", "Hello"};
    qzx::ResTextMenu open{"LanguageTest", "file.open", "&Open\tCTRL+O"};
    // Its default is empty, so the completeness check does not report it when it has no text.
    qzx::ResText unset{"LanguageTest", "Tool1", ""};
    // The context "Brand" makes it the text that has to come from a brand file.
    qzx::ResText product{"Brand", "LanguageTestProduct", "Inverter"};
};

TEST_F(LanguageFilesTest, ListingTakesEveryLanguageCellOfTheHeader)
{
    const std::string path =
        Write("x.text.csv", {"Type,Domain,Key,Deutsch|de_DE,Comment,,Français|fr_FR", "Text,A,b,c"});
    // Neither this file nor the next two entries may be listed: one has another ending, one is
    // hidden and one is a folder.
    Write("y.customtext.csv", {"Type,Domain,Key,Deutsch|de_DE"});
    Write(".hidden.text.csv", {"Type,Domain,Key,Hidden|hi_HI"});
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("sub.text.csv")));

    const wxArrayString entries = ListLanguages("text.csv");
    // A cell counts as a language when it has a name and an id around a bar. "Comment" and the
    // empty cell are passed over but still counted, so French is column 6. The third entry is the
    // built-in English.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "Deutsch|de_DE|3|" + path);
    EXPECT_EQ(entries[1], wxString::FromUTF8("Français|fr_FR|6|") + path);
    EXPECT_EQ(entries[2], "English (United States)|en_US|-|-"); // no "en" column anywhere
    EXPECT_EQ(GetLanguageFilePath(entries[0]), path);
    EXPECT_EQ(GetLanguageEntryName(entries[1]), wxString::FromUTF8("Français"));
    EXPECT_EQ(GetLanguageEntryId(entries[1]), "fr_FR");
}

TEST_F(LanguageFilesTest, ListingEndsWithTheBuiltInEntryOnlyWithoutAnEnglishColumn)
{
    EXPECT_EQ(Strings(ListLanguages("text.csv")),
              std::vector<wxString>(1, "English (United States)|en_US|-|-"));
    // A folder that does not exist gives the same list as an empty one.
    SetLanguageFolder(folder.File("missing"));
    EXPECT_EQ(Strings(ListLanguages("text.csv")),
              std::vector<wxString>(1, "English (United States)|en_US|-|-"));
    SetLanguageFolder(folder.Path());

    // British English is enough to keep the built-in entry out of the list.
    Write("b.text.csv", {"Type;Domain;Key;English (UK)|en_GB"});
    const std::string first = Write("a.text.csv", {"Type\tDomain\tKey\tDeutsch|de_DE"});
    const wxArrayString entries = ListLanguages("text.csv");
    ASSERT_EQ(entries.size(), 2u); // files by name, separators detected per file
    EXPECT_EQ(entries[0], "Deutsch|de_DE|3|" + first);
    EXPECT_TRUE(entries[1].StartsWith("English (UK)|en_GB|3|"));
}

TEST_F(LanguageFilesTest, ListingReadsTheHeaderAsRawUtf16Only)
{
    // Without UTF-16 content the header is not understood, so the file offers no language and no
    // message is needed.
    WriteFileBytes(folder.File("utf8.text.csv"), "Type,Domain,Key,Deutsch|de_DE\r\n");
    // A header line longer than the 8192 bytes read: the cells beyond them are not seen.
    const std::string longCell(5000, 'x');
    Write("long.text.csv", {"Type,Domain,Key,Deutsch|de_DE," + longCell + ",Dansk|da_DK"});
    // In UTF-16 the long cell alone takes 10000 bytes. German stands before it and is found;
    // Danish starts beyond the limit.
    const wxArrayString entries = ListLanguages("text.csv");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "Deutsch|de_DE|3|" + folder.File("long.text.csv"));
    EXPECT_EQ(entries[1], "English (United States)|en_US|-|-");
}

TEST_F(LanguageFilesTest, FindLanguageTakesTheFirstMatchOfThreePasses)
{
    const std::string path =
        Write("Lang.text.csv", {"Type,Domain,Key,Deutsch|de_DE,Schweiz|de_CH,Deutsch kurz|de,English|en_US"});
    // Pass 1 compares whole ids, pass 2 the language part of the wanted id with a whole column id,
    // and pass 3 the language parts of both. So en_GB finds no en_GB and no "en" column, then
    // meets en_US in pass 3. Name and id come back in lower case.
    const struct
    {
        const char* id;
        const char* found;
    } cases[] = {
        {"de_CH", "schweiz|de_ch|4|"},   // pass 1 before pass 3 of the earlier de_DE
        {"DE_de", "deutsch|de_de|3|"},   // case ignored
        {"de_AT", "deutsch kurz|de|5|"}, // pass 2: the language part is a column's id
        {"de", "deutsch kurz|de|5|"},    // pass 1
        {"en_GB", "english|en_us|6|"},   // pass 3
        {"EN", "english|en_us|6|"},      // pass 3
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLanguage(c.id, "text.csv", false), c.found + path) << c.id; // the path keeps its case
    EXPECT_TRUE(Take().empty());
}

TEST_F(LanguageFilesTest, FindLanguageFallsBackToTheLanguagePartsAndTheFirstFile)
{
    const std::string first = Write("a.text.csv", {"Type,Domain,Key,Deutsch|de_DE"});
    Write("b.text.csv", {"Type,Domain,Key,Deutsch|de_DE,Österreich|de_AT"});
    // Both files offer de_DE; the one that comes first by name is taken.
    EXPECT_EQ(FindLanguage("de_DE", "text.csv", true), "deutsch|de_de|3|" + first);
    EXPECT_EQ(FindLanguage("de_LU", "text.csv", true), "deutsch|de_de|3|" + first); // pass 3
    EXPECT_EQ(FindLanguage("de", "text.csv", true), "deutsch|de_de|3|" + first);    // pass 3 as well
    // No file has an English column, so the built-in entry answers, with dashes for column and
    // path.
    EXPECT_EQ(FindLanguage("en_US", "text.csv", true), "english (united states)|en_us|-|-");
    EXPECT_TRUE(Take().empty());
}

TEST_F(LanguageFilesTest, FindLanguageReportsAMissingLanguageUnlessQuiet)
{
    Write("a.brand.csv", {GermanEnglish});
    // An empty id finds nothing and is not reported, even when messages are wanted.
    EXPECT_EQ(FindLanguage("", "brand.csv", false), "");
    EXPECT_EQ(FindLanguage("fr_FR", "brand.csv", true), "");
    EXPECT_TRUE(Take().empty());

    EXPECT_EQ(FindLanguage("fr_FR", "brand.csv", false), "");
    const auto shown = Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "E10100 No language file '*.brand.csv' for language 'fr_FR' found!");
    // FindLanguage has no parent to pass on, so the message comes without one.
    EXPECT_EQ(shown[0].parent, nullptr);
    EXPECT_FALSE(shown[0].details);
}

TEST_F(LanguageFilesTest, LoadingAGermanVariantTranslatesEveryTextAndTakesTheFileId)
{
    WriteGermanAndEnglish();
    EXPECT_EQ(GetLanguageId(), "en_US");
    // There is no de_AT and no plain "de" column, so German is found through the language part.
    EXPECT_TRUE(LoadLanguageTexts("de_AT", nullptr));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(greeting.GetText(), "de:Hello");
    EXPECT_EQ(open.GetText(), "de:&Open\tCTRL+O");
    EXPECT_EQ(product.GetText(), "de:Inverter");
    // The program's own standard texts are registered too and are translated by the same file,
    // messages included.
    EXPECT_EQ(qzx::StandardTexts::ReadLanguageErrorFile.GetText(), "de:Errors in file '$1':\n");
    // The default is empty, so the cell holds nothing but the prefix.
    EXPECT_EQ(unset.GetText(), "de:");
    // The search returns its entry in lower case, so the id has to be taken from the file's header
    // to keep its spelling.
    EXPECT_EQ(GetLanguageId(), "de_DE"); // as the header writes it

    // Back to English: the German texts are gone.
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(greeting.GetText(), "Hello");
    // The loaded text is filled as well: it comes from the English column and is not just the
    // default showing through.
    EXPECT_EQ(product.GetLoadedText(), "Inverter");
    EXPECT_EQ(GetLanguageId(), "en_US");
}

TEST_F(LanguageFilesTest, RowProblemsAreListedOnceAfterTheWholeFile)
{
    // The complete rows come first, so a later row for the same text is a duplicate. After each
    // push the size is the line number of that row.
    std::vector<std::string> lines = Rows(GermanEnglish, false, {"de:", ""});
    lines.push_back("");                                 // empty: skipped, but counted
    lines.push_back("Text,LanguageTest,Greeting,Hallo"); // duplicate, too few for English
    const size_t tooFew = lines.size();
    // The line break inside the quotes does not shift the numbering: the next row is still
    // expected at its position in the list.
    lines.push_back("Text,LanguageTest,Greeting,\"Guten\nTag\",Hello"); // one row over two lines
    const size_t duplicate = lines.size();
    lines.push_back("Menu,LanguageTest,file.open,,"); // empty cell
    const size_t emptyCell = lines.size();
    lines.push_back("Text,LanguageTest,Unknown,Unbekannt,Unknown"); // matches nothing: ignored
    lines.push_back("Text,languagetest,Greeting,klein,small");      // context differs: ignored
    const std::string path = Write("a.text.csv", lines);
    // This file is complete and adds no message, so both messages below come from the text file.
    const std::string brand = Write("a.brand.csv", Rows(GermanEnglish, true, {"de:", ""}));

    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    const auto shown = Take();
    ASSERT_EQ(shown.size(), 2u);
    // The message is already in German because the problems are shown after the whole file has
    // been loaded.
    EXPECT_EQ(shown[0].text, "de:Errors in file '" + path + "':\n");
    const std::vector<wxString> expectedRows{
        wxString::Format(
            "de:E10107 Line %zu: duplicate text entry type='Text', domain='LanguageTest', key='Greeting'!",
            tooFew),
        wxString::Format(
            "de:E10107 Line %zu: duplicate text entry type='Text', domain='LanguageTest', key='Greeting'!",
            duplicate),
        wxString::Format(
            "de:E10107 Line %zu: duplicate text entry type='Menu', domain='LanguageTest', key='file.open'!",
            emptyCell),
    };
    // The short row is a plain duplicate here, since its cell in the German column 3 exists. The
    // rows that match no text are absent.
    EXPECT_EQ(*shown[0].details, expectedRows);
    EXPECT_EQ(greeting.GetText(), "Guten\nTag"); // the last row wins
    EXPECT_EQ(open.GetLoadedText(), "");         // the empty cell empties it: the default shows
    EXPECT_EQ(open.GetText(), "&Open\tCTRL+O");
    // A text that is not registered is answered with its type, domain and key joined by bars.
    EXPECT_EQ(LookupResText("Text", "LanguageTest", "Unknown"), "Text|LanguageTest|Unknown");

    // The completeness check lists the emptied text (only it: "Tool1" has no default).
    EXPECT_EQ(shown[1].text, "de:Errors in file '" + path + "':\n");
    EXPECT_EQ(*shown[1].details,
              std::vector<wxString>(
                  1, "de:E10105 Missing entry type='Menu', domain='LanguageTest', key='file.open'!"));

    // English: the row with too few fields is listed instead.
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    const auto english = Take();
    ASSERT_GE(english.size(), 1u);
    // English is column 4, and the short row ends at column 3. The message has no prefix because
    // the English texts are in place by then.
    EXPECT_EQ((*english[0].details)[0],
              wxString::Format("E10103 Format error in line %zu: too few fields!", tooFew));
    EXPECT_EQ(greeting.GetText(), "Hello");
}

TEST_F(LanguageFilesTest, TestProbeWithoutCommaOrSemicolonIsAFormatError)
{
    for (const char* probe : {"test.;", "test,.", "test,.;"})
    {
        // The probe contains a comma, so it must be quoted to stay one cell. Each round writes the
        // same two files again.
        WriteGermanAndEnglish({std::string("Text,Application,Test,\"") + probe + "\",x"});
        EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
        const auto shown = Take();
        // The probe text needs both a comma and a semicolon: the first value lacks the comma, the
        // second the semicolon, and just the third has both.
        const bool formatError = std::string(probe) != "test,.;";
        ASSERT_EQ(shown.size(), formatError ? 2u : 1u) << probe; // the duplicate row, then the check
        if (formatError)
        {
            EXPECT_EQ(*shown[1].details, std::vector<wxString>(1, "de:E10114 Format error!")) << probe;
        }
    }
}

TEST_F(LanguageFilesTest, CustomRowsOverrideAndAddTextsWithoutDuplicateMessages)
{
    WriteGermanAndEnglish();
    Write("z.customtext.csv", {"Type,Domain,Key,Deutsch|de_DE", "Text,LanguageTest,Greeting,Servus",
                               "Menu,Custom,New,Neu", "Menu,Custom,New,Neuer", "Text,Custom,Short"});
    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    const auto shown = Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(*shown[0].details,
              std::vector<wxString>(1, "de:E10103 Format error in line 5: too few fields!"));
    EXPECT_EQ(greeting.GetText(), "Servus");

    qzx::ResText* custom = FindCustomResText("Custom", "New");
    ASSERT_NE(custom, nullptr);
    // The row says Menu, but the text made from it has the type Text and is looked up that way.
    EXPECT_EQ(custom->GetEntryType(), "Text");
    EXPECT_EQ(custom->GetDefaultText(), "Neu"); // made by the first row, filled by the last
    EXPECT_EQ(LookupResText("Text", "Custom", "New"), "Neuer");
    const size_t registered = GetResTextRegistry().size();

    // English has no custom file: the custom text stays registered with its default.
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    // Loading English clears the loaded "Neuer", so the default "Neu" from the first row shows
    // again.
    EXPECT_EQ(LookupResText("Text", "Custom", "New"), "Neu");
    EXPECT_EQ(greeting.GetText(), "Hello");
    EXPECT_EQ(GetResTextRegistry().size(), registered);
}

TEST_F(LanguageFilesTest, BrandTextsComeOnlyFromTheBrandFile)
{
    // A Brand row in text.csv is emptied before brand.csv is read; a non-Brand row in brand.csv is
    // a duplicate of text.csv's and still wins.
    WriteGermanAndEnglish({"Text,Brand,LanguageTestProduct,Umrichter,Inverter"});
    // The brand file holds its own complete rows and then one row for a text that is not a brand
    // text.
    std::vector<std::string> brand = Rows(GermanEnglish, true, {"de:", ""});
    brand.push_back("Text,LanguageTest,Greeting,Moin,Hi");
    Write("a.brand.csv", brand);
    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    const auto shown = Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "de:Errors in file '" + folder.File("a.brand.csv") + "':\n");
    // Just the foreign row is reported. The brand text seen earlier in the text file was emptied,
    // so its row here is no duplicate.
    EXPECT_EQ(
        *shown[0].details,
        std::vector<wxString>(1, wxString::Format("de:E10107 Line %zu: duplicate text entry type='Text', "
                                                  "domain='LanguageTest', key='Greeting'!",
                                                  brand.size())));
    // The value is from the brand file; "Umrichter" from the text file is gone.
    EXPECT_EQ(product.GetText(), "de:Inverter");
    EXPECT_EQ(greeting.GetText(), "Moin");
}

TEST_F(LanguageFilesTest, TextFileWithoutBrandFileLoadsTheTextsAndFails)
{
    textPath = Write("a.text.csv", Rows("Type,Domain,Key,Français|fr_FR", false, {"fr:"}));
    // An old value, to show that the brand texts are emptied even when no brand file is found to
    // refill them.
    product.SetLoadedText("stale");
    EXPECT_FALSE(LoadLanguageTexts("fr_FR", nullptr));
    const auto shown = Take();
    // The text file was loaded first, so the message about the brand file already appears in
    // French.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "fr:E10100 No language file '*.brand.csv' for language 'fr_FR' found!");
    EXPECT_EQ(greeting.GetText(), "fr:Hello");
    EXPECT_EQ(product.GetText(), "Inverter");
    // The id changes although the call returns false: the texts are French by then.
    EXPECT_EQ(GetLanguageId(), "fr_FR");
}

TEST_F(LanguageFilesTest, WithoutEnglishFilesTheDefaultsShowAndBrandTextsAreMissing)
{
    // The file offers German alone, so the request for English ends at the built-in entry.
    Write("a.text.csv", Rows("Type,Domain,Key,Deutsch|de_DE", false, {"de:"}));
    greeting.SetLoadedText("stale");
    auto* parent = reinterpret_cast<wxWindow*>(0x1000); // only passed on
    EXPECT_TRUE(LoadLanguageTexts("en_US", parent));
    EXPECT_EQ(greeting.GetLoadedText(), "Hello"); // the built-in entry sets the defaults
    EXPECT_EQ(unset.GetText(), "");
    EXPECT_EQ(GetLanguageId(), "en_US");
    const auto shown = Take();
    // The built-in entry also answers for the brand file, so no language is reported as missing.
    // The brand text itself is, and the dash in the message is the path of that entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].parent, parent);
    EXPECT_EQ(shown[0].text, "Errors in file '-':\n");
    EXPECT_EQ(*shown[0].details, std::vector<wxString>(1, "E10105 Missing entry type='Text', domain='Brand', "
                                                          "key='LanguageTestProduct'!"));
}

TEST_F(LanguageFilesTest, UnreadableEntriesAreReportedWithTheParent)
{
    auto* parent = reinterpret_cast<wxWindow*>(0x1000);
    // UTF-16 with a byte-order mark, a "T", the first half of a surrogate pair and an "x" where
    // the second half belongs, so it cannot be decoded. The length 8 is given because the data
    // contains zero bytes.
    WriteFileBytes(folder.File("bad.text.csv"), std::string("\xFF\xFE"
                                                            "T\0"
                                                            "\x00\xD8"
                                                            "x\0",
                                                            8));
    const std::string missing = folder.File("gone.text.csv");
    // The first three entries are malformed: a column that belongs to the key part, an empty path,
    // and missing fields. The others are well formed, but the file is missing, is a folder, or
    // cannot be decoded.
    const struct
    {
        wxString entry;
        wxString message;
    } cases[] = {
        {"Deutsch|de_DE|0|" + missing,
         "E10101 Resource description invalid: 'Deutsch|de_DE|0|" + missing + "'!"},
        {"Deutsch|de_DE|3|", "E10101 Resource description invalid: 'Deutsch|de_DE|3|'!"},
        {"Deutsch|de_DE", "E10101 Resource description invalid: 'Deutsch|de_DE'!"},
        {"Deutsch|de_DE|3|" + missing, "E10102 File '" + missing + "' not found!"},
        {"Deutsch|de_DE|3|" + folder.Path(), "E10102 File '" + folder.Path() + "' not found!"},
        {"Deutsch|de_DE|3|" + folder.File("bad.text.csv"),
         "E10112 Can not open file '" + folder.File("bad.text.csv") + "'!"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(ReadLanguageFile(c.entry, parent, false)) << c.entry;
        const auto shown = Take();
        ASSERT_EQ(shown.size(), 1u) << c.entry;
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(shown[0].parent, parent);
    }
    // An empty entry fails without a message. It is what FindLanguage returns when it finds
    // nothing, and that function does its own reporting.
    EXPECT_FALSE(ReadLanguageFile("", parent, false));
    EXPECT_TRUE(Take().empty());
}

TEST_F(LanguageFilesTest, HeaderShorterThanTheColumnIsReadWithoutTheId)
{
    // The file lost its second language after it was listed.
    const std::string path =
        Write("a.text.csv", {"Type,Domain,Key,Deutsch|de_DE", "Text,LanguageTest,Greeting,Hallo,Hi"});
    // The entry asks for column 4 and the header ends at column 3. The row still has a cell there,
    // so the text is loaded, but there is no header cell to take an id from.
    EXPECT_TRUE(ReadLanguageFile("English|en_US|4|" + path, nullptr, false));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(greeting.GetText(), "Hi");
    // This is the id from the start of the test, not one read from the file.
    EXPECT_EQ(GetLanguageId(), "en_US");
}

TEST_F(LanguageFilesTest, BrandTextsAtStartUpComeFromTheCurrentLanguage)
{
    WriteGermanAndEnglish();
    // Saving only writes to the configuration; the current language stays as it is until
    // InitLanguage runs.
    SaveLanguageId("de_DE");
    product.SetLoadedText("stale");
    ReloadBrandTexts();
    EXPECT_EQ(product.GetText(), "Inverter"); // English: the id at start is en_US
    // Reloading the brand texts leaves the other texts alone, so this one has nothing loaded yet.
    EXPECT_EQ(greeting.GetLoadedText(), "");
    EXPECT_TRUE(Take().empty());

    // Now the stored id is read and both files are loaded for it.
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_EQ(product.GetText(), "de:Inverter");
    EXPECT_EQ(greeting.GetText(), "de:Hello");
    // The same call as before gives German this time, because the current language has changed.
    ReloadBrandTexts();
    EXPECT_EQ(product.GetText(), "de:Inverter");
    EXPECT_TRUE(Take().empty());
}

TEST_F(LanguageFilesTest, SystemLanguageComesFromTheEnvironment)
{
    // LC_ALL goes before LC_MESSAGES and that before LANG; an empty variable counts as not set.
    // Encoding and modifier are cut off, so "de_AT@euro" gives "de_AT". C and POSIX mean no
    // language, and they end the search: POSIX in LC_MESSAGES gives an empty id although LANG
    // names German.
    const struct
    {
        const char* all;
        const char* messages;
        const char* lang;
        const char* id;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, nullptr, "de_AT@euro", "de_AT"},
        {nullptr, "fr_FR.UTF-8", "de_DE", "fr_FR"},
        {"it_IT", "fr_FR", "de_DE", "it_IT"},
        {"", "", "pt_BR", "pt_BR"},
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, "POSIX", "de_DE", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
    {
        // A null value in the table removes the variable, so settings of the machine running the
        // test do not reach the result.
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(GetSystemLanguageId(), c.id) << (c.lang ? c.lang : "-");
    }
}

TEST_F(LanguageFilesTest, StartingWithAGermanSystemLanguageGivesGermanTexts)
{
    WriteGermanAndEnglish();
    // The two variables that rank above LANG are removed, or the machine's own settings could
    // decide the result.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    // The brand texts are loaded for the current language first, before InitLanguage switches to
    // the system's.
    ReloadBrandTexts();
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(greeting.GetText(), "de:Hello");
    EXPECT_EQ(qzx::StandardTexts::ButtonCancel.GetText(), "de:&Cancel");
    EXPECT_EQ(GetLanguageId(), "de_DE");
    // Nothing was stored: the choice stays the system's.
    EXPECT_FALSE(qzx::GetAppConfig()->HasEntry("/LanguageId"));
}

TEST_F(LanguageFilesTest, SystemLanguageCountsOnlyWhenABrandFileOffersIt)
{
    // French text files alone do not make the system's French the language.
    Write("a.text.csv", Rows("Type,Domain,Key,Français|fr_FR,English|en_US", false, {"fr:", ""}));
    Write("a.brand.csv", Rows("Type,Domain,Key,English|en_US", true, {""}));
    // LC_ALL has the highest rank, so the other variables need no change here.
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    // The system's French is dropped because the brand file has no French column, and English is
    // loaded without a message.
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(greeting.GetText(), "Hello");

    // The stored choice wins over the system's language.
    SaveLanguageId("fr");
    // The stored choice is followed even without a brand file for it: the French texts load
    // through the language part "fr", and the result is false.
    EXPECT_FALSE(InitLanguage(nullptr)); // no French brand file
    EXPECT_EQ(greeting.GetText(), "fr:Hello");
    const auto shown = Take();
    ASSERT_EQ(shown.size(), 1u);
    // The message quotes the id as it was stored, not the fr_FR of the text file.
    EXPECT_EQ(shown[0].text, "fr:E10100 No language file '*.brand.csv' for language 'fr' found!");
}

TEST_F(LanguageFilesTest, LanguageIdIsStoredAtTheConfigurationRoot)
{
    wxConfigBase* config = qzx::GetAppConfig();
    // The configuration stands in a subgroup, so a key written relative to it would land in the
    // wrong place.
    config->SetPath("/LastRun/App");
    SaveLanguageId("de_DE");
    // Saving must leave the current path as it was, because other code may go on reading relative
    // to it.
    EXPECT_EQ(config->GetPath(), "/LastRun/App");
    EXPECT_EQ(config->Read("/LanguageId", ""), "de_DE");

    // Written through: a new configuration object reads it back.
    qzx::CreateAppConfig();
    EXPECT_EQ(qzx::GetAppConfig()->Read("/LanguageId", ""), "de_DE");
}
} // namespace
