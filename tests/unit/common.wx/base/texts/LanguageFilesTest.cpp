/*
 * Exercises the way from CSV language files to the texts a program shows. A language travels as an
 * entry "name|id|column|path": ListLanguages collects such entries from the header rows,
 * FindLanguage picks one for an id, and ReadLanguageFile fills the registered texts from that
 * column. LoadLanguageTexts does this for the text file and then the brand file, and InitLanguage
 * first settles which id to load. The fixture supplies a folder for the files and a recorder for
 * the messages. Language id, text registry and configuration outlive a test, so TearDown resets
 * them.
 */
#include "common.wx/base/texts/LanguageFiles.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ResTextMenu.h"
#include "common.wx/base/texts/ResTextRegistry.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"

#include "support/FileBytes.h"
#include "support/LanguageFolder.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>

#include <string>
#include <vector>

using testsupport::LanguageFolder;
using testsupport::ScopedEnv;
using Row = LanguageFolder::Row;

namespace
{
// Cells are counted from 0, so English is column 3 and German column 4 of files with this header.
const Row EnglishGerman{"Type", "Domain", "Key", "English (United States)|en_US",
                        "Deutsch (Deutschland)|de_DE"};
// The entry for the texts compiled into the program; a dash stands in for both the column and the
// path.
const wxString BuiltIn = "English (United States)|en_US|-|-";

std::vector<wxString> Strings(const wxArrayString& array)
{
    return std::vector<wxString>(array.begin(), array.end());
}

class LanguageFilesTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The id and the loaded texts are global, and a later test that expects en_US or defaults
        // would otherwise see this test's language.
        SetLanguageId("en_US");
        ClearNonBrandTexts();
        ClearBrandTexts();
        // Get(false) does not create a configuration just to clean it. The entry is deleted and
        // flushed while the object still exists, since the stored file would carry it into the
        // next test.
        if (wxConfigBase* config = wxConfigBase::Get(false))
        {
            config->DeleteEntry("/LanguageId");
            config->Flush();
        }
        // Set returns the previous object, which then belongs to the caller; deleting null is
        // harmless when there was none.
        delete wxConfigBase::Set(nullptr);
    }

    // A file of raw CSV lines, each ended by CR LF.
    wxString WriteLines(const wxString& name, const std::vector<wxString>& lines)
    {
        wxString text;
        for (const wxString& line : lines)
            text += line + "\r\n";
        return folder.WriteRaw(name, text);
    }

    // The header and one row for every registered text of the kind (Brand or not): the default
    // as English, "de:" and the default as German.
    static std::vector<Row> Complete(const Row& header, bool brand)
    {
        std::vector<Row> rows{header};
        // The rows come from the registry, so the fixture's own texts are among them. A file built
        // this way passes the completeness check, and a test sees just the messages it provokes.
        for (Row& row : LanguageFolder::RegisteredRows(brand, {"de:"}))
            rows.push_back(std::move(row));
        return rows;
    }

    // Complete text and brand files offering English and German.
    void WriteEnglishAndGerman(const std::vector<Row>& extraTextRows = {})
    {
        // Extra rows go behind the complete set. One that names a registered non-Brand text is
        // therefore a duplicate, and being last it supplies the final text.
        std::vector<Row> text = Complete(EnglishGerman, false);
        text.insert(text.end(), extraTextRows.begin(), extraTextRows.end());
        textPath = folder.Write("a.text.csv", text);
        brandPath = folder.Write("a.brand.csv", Complete(EnglishGerman, true));
    }

    LanguageFolder folder;
    qzx::MessageRecorder messages;
    wxString textPath;
    wxString brandPath;
    // These texts join the registry while the fixture exists. A file written with Complete() has
    // rows for them, and the loader finds them by type, domain and key.
    qzx::ResText greeting{"LanguageTest", "Greeting", "Hello"};
    qzx::ResTextMenu open{"LanguageTest", "file.open", "&Open\tCTRL+O"};
    qzx::ResText unset{"LanguageTest", "Tool1", ""};
    qzx::ResText product{"Brand", "LanguageTestProduct", "Inverter"};
};

TEST_F(LanguageFilesTest, ListingTakesEveryLanguageCellOfTheHeader)
{
    // Column numbers count all cells, including those that offer no language: "Comment" is 4 and
    // the empty cell 5, so French is 6.
    const wxString path =
        WriteLines("x.text.csv", {wxString::FromUTF8("Type,Domain,Key,Deutsch|de_DE,Comment,,Français|fr_FR"),
                                  "Text,A,b,c"});
    // None of the next four names may be listed: another kind of file, a hidden file, a bare
    // "text.csv" and a folder with a matching name.
    WriteLines("y.customtext.csv", {"Type,Domain,Key,Polski|pl_PL"});
    WriteLines(".hidden.text.csv", {"Type,Domain,Key,Suomi|fi_FI"});
    WriteLines("text.csv", {"Type,Domain,Key,Dansk|da_DK"}); // no name before the dot
    ASSERT_TRUE(wxFileName::Mkdir(folder.FilePath("sub.text.csv")));

    const wxArrayString entries = ListLanguages("text.csv");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "Deutsch|de_DE|3|" + path);
    EXPECT_EQ(entries[1], wxString::FromUTF8("Français|fr_FR|6|") + path);
    EXPECT_EQ(entries[2], BuiltIn); // no "en" column anywhere
    EXPECT_EQ(GetLanguageFilePath(entries[0]), path);
    EXPECT_EQ(GetLanguageEntryName(entries[1]), wxString::FromUTF8("Français"));
    EXPECT_EQ(GetLanguageEntryId(entries[1]), "fr_FR");
}

TEST_F(LanguageFilesTest, ListingEndsWithTheBuiltInEntryOnlyWithoutAnEnglishColumn)
{
    // An empty folder and a missing one are both normal and leave just the built-in entry.
    EXPECT_EQ(Strings(ListLanguages("text.csv")), std::vector<wxString>{BuiltIn});
    SetLanguageFolder(folder.FilePath("missing"));
    EXPECT_EQ(Strings(ListLanguages("text.csv")), std::vector<wxString>{BuiltIn});
    SetLanguageFolder(folder.Path());

    // b is written before a, so the expected order cannot come from the order of creation. Any
    // English column, here en_GB, suppresses the built-in entry.
    WriteLines("b.text.csv", {"Type;Domain;Key;English (UK)|en_GB"});
    const wxString first = WriteLines("a.text.csv", {"Type\tDomain\tKey\tDeutsch|de_DE"});
    const wxArrayString entries = ListLanguages("text.csv");
    ASSERT_EQ(entries.size(), 2u); // files by name, the separator detected per file
    EXPECT_EQ(entries[0], "Deutsch|de_DE|3|" + first);
    EXPECT_TRUE(entries[1].StartsWith("English (UK)|en_GB|3|"));
}

TEST_F(LanguageFilesTest, ListingReadsTheHeaderAsRawUtf16Only)
{
    testsupport::WriteFileBytes(folder.FilePath("utf8.text.csv").utf8_string(),
                                "Type,Domain,Key,Deutsch|de_DE\r\n");
    // A header longer than the 8192 bytes read: the cells beyond them are not seen.
    const wxString longCell(5000, 'x');
    // The long cell alone takes 10000 bytes in UTF-16, so "Dansk" starts beyond the part that is
    // read, while the German cell lies well before it.
    const wxString path =
        WriteLines("long.text.csv", {"Type,Domain,Key,Deutsch|de_DE," + longCell + ",Dansk|da_DK"});
    EXPECT_EQ(Strings(ListLanguages("text.csv")),
              (std::vector<wxString>{"Deutsch|de_DE|3|" + path, BuiltIn}));
}

// Pass 1 compares the whole id, pass 2 the language part of the wanted id with a column's whole
// id, and pass 3 the language parts of both. Each pass goes over the entries before the next
// begins. For "de_AT" pass 2 finds "de" in column 5, although pass 3 alone would have stopped at
// de_DE in column 3.
TEST_F(LanguageFilesTest, FindLanguageTakesTheFirstMatchOfThreePasses)
{
    const wxString path = WriteLines(
        "Lang.text.csv", {"Type,Domain,Key,Deutsch|de_DE,Schweiz|de_CH,Deutsch kurz|de,English|en_US"});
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
    // Name and id come back in lower case, so the result suits reading the file but not display.
    for (const auto& c : cases)
        EXPECT_EQ(FindLanguage(c.id, "text.csv", false), c.found + path) << c.id; // the path keeps its case
    EXPECT_TRUE(messages.Take().empty());
}

TEST_F(LanguageFilesTest, FindLanguageFallsBackToTheLanguagePartsAndTheFirstFile)
{
    const wxString first = WriteLines("a.text.csv", {"Type,Domain,Key,Deutsch|de_DE"});
    WriteLines("b.text.csv", {"Type,Domain,Key,Deutsch|de_DE,Österreich|de_AT"});
    EXPECT_EQ(FindLanguage("de_DE", "text.csv", true), "deutsch|de_de|3|" + first); // the first file wins
    EXPECT_EQ(FindLanguage("de_LU", "text.csv", true), "deutsch|de_de|3|" + first); // pass 3
    EXPECT_EQ(FindLanguage("de", "text.csv", true), "deutsch|de_de|3|" + first);    // pass 3 as well
    // Neither file has an English column, so the built-in entry is found, in lower case like the
    // others.
    EXPECT_EQ(FindLanguage("en_US", "text.csv", true), "english (united states)|en_us|-|-");
    EXPECT_TRUE(messages.Take().empty());
}

TEST_F(LanguageFilesTest, FindLanguageReportsAMissingLanguageUnlessQuiet)
{
    WriteLines("a.brand.csv", {"Type,Domain,Key,Deutsch|de_DE,English|en_US"});
    // An empty id asks for nothing: there is no message even though quiet is false.
    EXPECT_EQ(FindLanguage("", "brand.csv", false), "");
    EXPECT_EQ(FindLanguage("fr_FR", "brand.csv", true), "");
    EXPECT_TRUE(messages.Take().empty());

    // The same search as above with quiet off; the message names the file pattern and the id as it
    // was asked for.
    EXPECT_EQ(FindLanguage("fr_FR", "brand.csv", false), "");
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "E10100 No language file '*.brand.csv' for language 'fr_FR' found!");
    EXPECT_EQ(shown[0].caption, GetErrorCaption());
    EXPECT_EQ(shown[0].style, MSG_ICON_ERROR | MSG_CLOSE);
    EXPECT_EQ(shown[0].parent, nullptr);
    EXPECT_FALSE(shown[0].details);
}

TEST_F(LanguageFilesTest, LoadingAGermanVariantTranslatesEveryTextAndTakesTheFileId)
{
    WriteEnglishAndGerman();
    EXPECT_EQ(GetLanguageId(), "en_US");
    // No column is de_AT, so the match by language part selects de_DE.
    EXPECT_TRUE(LoadLanguageTexts("de_AT", nullptr));
    EXPECT_TRUE(messages.Take().empty());
    EXPECT_EQ(greeting.GetText(), "de:Hello");
    EXPECT_EQ(open.GetText(), "de:&Open\tCTRL+O");
    EXPECT_EQ(product.GetText(), "de:Inverter");
    EXPECT_EQ(qzx::StandardTexts::ReadLanguageErrorFile.GetText(), "de:Errors in file '$1':\n");
    // The entry from FindLanguage has its id in lower case, so the current id has to come from the
    // header cell of the file.
    EXPECT_EQ(GetLanguageId(), "de_DE"); // as the header writes it

    // Back to English: the German texts are gone.
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    EXPECT_TRUE(messages.Take().empty());
    EXPECT_EQ(greeting.GetText(), "Hello");
    // GetText would show the default even if nothing had been loaded; GetLoadedText proves that
    // the brand file's English column was read.
    EXPECT_EQ(product.GetLoadedText(), "Inverter");
    EXPECT_EQ(GetLanguageId(), "en_US");
}

TEST_F(LanguageFilesTest, RowProblemsAreListedOnceAfterTheWholeFile)
{
    // After each push rows.size() is the number of that row, counted from 1 with the header. A row
    // whose cell holds a line break still counts as one, so the "line" in the messages is a record
    // and not a physical line.
    std::vector<Row> rows = Complete(EnglishGerman, false);
    rows.push_back({});                                         // empty line: skipped, but counted
    rows.push_back({"Text", "LanguageTest", "Greeting", "Hi"}); // too few fields for German
    const size_t tooFew = rows.size();
    rows.push_back({"Text", "LanguageTest", "Greeting", "Hi", "Guten\nTag"}); // duplicate over two lines
    const size_t duplicate = rows.size();
    rows.push_back({"Menu", "LanguageTest", "file.open", "&Open", ""}); // duplicate with an empty cell
    const size_t emptyCell = rows.size();
    // A row that matches no registered text is passed over without a message. Domains are compared
    // with case, so "languagetest" is such a row too and cannot overwrite the greeting.
    rows.push_back({"Text", "LanguageTest", "Unknown", "Unknown", "Unbekannt"}); // matches nothing
    rows.push_back({"Text", "languagetest", "Greeting", "small", "klein"});      // context differs
    const wxString path = folder.Write("a.text.csv", rows);
    // Without a complete brand file its own messages would join the two expected ones.
    folder.Write("a.brand.csv", Complete(EnglishGerman, true));

    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    const auto shown = messages.Take();
    // The first message collects the row errors of the file, the second the result of the
    // completeness check.
    ASSERT_EQ(shown.size(), 2u);
    // The messages come in the language just read.
    EXPECT_EQ(shown[0].message, "de:Errors in file '" + path + "':\n");
    const std::vector<wxString> rowErrors{
        wxString::Format("de:E10103 Format error in line %zu: too few fields!", tooFew),
        wxString::Format(
            "de:E10107 Line %zu: duplicate text entry type='Text', domain='LanguageTest', key='Greeting'!",
            duplicate),
        wxString::Format(
            "de:E10107 Line %zu: duplicate text entry type='Menu', domain='LanguageTest', key='file.open'!",
            emptyCell),
    };
    EXPECT_EQ(Strings(*shown[0].details), rowErrors);
    EXPECT_EQ(shown[0].style, MSG_ICON_ERROR | MSG_CLOSE | MSG_RESIZABLE);
    EXPECT_EQ(greeting.GetText(), "Guten\nTag"); // the last row wins
    EXPECT_EQ(open.GetLoadedText(), "");         // the empty cell empties it: the default shows
    EXPECT_EQ(open.GetText(), "&Open\tCTRL+O");
    // A text that is not registered shows up as its own type, domain and key.
    EXPECT_EQ(LookupResText("Text", "LanguageTest", "Unknown"), "Text|LanguageTest|Unknown");

    // The completeness check lists the emptied text (only it: "Tool1" has no default).
    EXPECT_EQ(shown[1].message, "de:Errors in file '" + path + "':\n");
    EXPECT_EQ(Strings(*shown[1].details),
              std::vector<wxString>{
                  "de:E10105 Missing entry type='Menu', domain='LanguageTest', key='file.open'!"});
}

TEST_F(LanguageFilesTest, TestProbeWithoutCommaOrSemicolonIsAFormatError)
{
    // The probe is a text that must still contain both a comma and a semicolon after loading.
    // "test.;" lacks the comma and "test,." the semicolon, so both give E10114; the unchanged
    // probe passes.
    for (const char* probe : {"test.;", "test,.", "test,.;"})
    {
        // The complete file already has this row, so the appended one is reported as a duplicate
        // in each round and its German cell is what the check sees.
        WriteEnglishAndGerman({{"Text", "Application", "Test", "test,.;", probe}});
        EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
        const auto shown = messages.Take();
        const bool formatError = std::string(probe) != "test,.;";
        ASSERT_EQ(shown.size(), formatError ? 2u : 1u) << probe; // the duplicate row, then the check
        if (formatError)
        {
            EXPECT_EQ(Strings(*shown[1].details), std::vector<wxString>{"de:E10114 Format error!"}) << probe;
        }
    }
}

TEST_F(LanguageFilesTest, CustomRowsOverrideAndAddTextsWithoutDuplicateMessages)
{
    WriteEnglishAndGerman();
    // German is column 3 here and column 4 in the text file, so the column has to be looked up per
    // file. The repeated "New" rows and the overridden greeting bring no duplicate message; the
    // short row, number 5, is still an error.
    folder.Write("z.customtext.csv", {{"Type", "Domain", "Key", "Deutsch|de_DE"},
                                      {"Text", "LanguageTest", "Greeting", "Servus"},
                                      {"Menu", "Custom", "New", "Neu"},
                                      {"Menu", "Custom", "New", "Neuer"},
                                      {"Text", "Custom", "Short"}});
    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Strings(*shown[0].details),
              std::vector<wxString>{"de:E10103 Format error in line 5: too few fields!"});
    EXPECT_EQ(greeting.GetText(), "Servus");

    // A custom row that matches nothing registers a new text. Its type is "Text" although the row
    // says "Menu".
    qzx::ResText* custom = FindCustomResText("Custom", "New");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->GetEntryType(), "Text");
    EXPECT_EQ(custom->GetDefaultText(), "Neu"); // made by the first row, filled by the last
    EXPECT_EQ(LookupResText("Text", "Custom", "New"), "Neuer");
    // The size is kept to show that further loads do not add the custom text again.
    const size_t registered = GetResTextRegistry().size();

    // Loaded again: the custom text is reused. English has no custom file: it shows its default.
    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    EXPECT_EQ(GetResTextRegistry().size(), registered);
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    EXPECT_EQ(LookupResText("Text", "Custom", "New"), "Neu");
    EXPECT_EQ(greeting.GetText(), "Hello");
    EXPECT_EQ(GetResTextRegistry().size(), registered);
}

TEST_F(LanguageFilesTest, BrandTextsComeOnlyFromTheBrandFile)
{
    // A Brand row in text.csv is emptied before brand.csv is read; a non-Brand row in brand.csv is
    // a duplicate of text.csv's and still wins.
    WriteEnglishAndGerman({{"Text", "Brand", "LanguageTestProduct", "Inverter", "Umrichter"}});
    // The greeting row is the last one pushed, so brand.size() is the line number expected in its
    // message.
    std::vector<Row> brand = Complete(EnglishGerman, true);
    brand.push_back({"Text", "LanguageTest", "Greeting", "Hi", "Moin"});
    const wxString path = folder.Write("a.brand.csv", brand);
    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    const auto shown = messages.Take();
    // The single message belongs to the brand file. The Brand row in the text file causes none,
    // neither there nor as a duplicate of the brand file's row, because it was emptied in between.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "de:Errors in file '" + path + "':\n");
    EXPECT_EQ(
        Strings(*shown[0].details),
        std::vector<wxString>{wxString::Format(
            "de:E10107 Line %zu: duplicate text entry type='Text', domain='LanguageTest', key='Greeting'!",
            brand.size())});
    EXPECT_EQ(product.GetText(), "de:Inverter");
    EXPECT_EQ(greeting.GetText(), "Moin");
}

TEST_F(LanguageFilesTest, TextFileWithoutBrandFileLoadsTheTextsAndFails)
{
    // The header has French alone, in column 3, so the prefix is written over the default that
    // RegisteredRows puts there.
    std::vector<Row> rows{{"Type", "Domain", "Key", wxString::FromUTF8("Français|fr_FR")}};
    for (Row& row : LanguageFolder::RegisteredRows(false, {}))
    {
        row[3] = "fr:" + row[3];
        rows.push_back(row);
    }
    folder.Write("a.text.csv", rows);
    // The old brand text must vanish even though no brand file replaces it; GetText then falls
    // back to the default.
    product.SetLoadedText("stale");
    // The load fails for want of the brand file, but the text file has been read by then: the
    // message is already French, and the texts and the id stay French.
    EXPECT_FALSE(LoadLanguageTexts("fr_FR", nullptr));
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "fr:E10100 No language file '*.brand.csv' for language 'fr_FR' found!");
    EXPECT_EQ(greeting.GetText(), "fr:Hello");
    EXPECT_EQ(product.GetText(), "Inverter");
    EXPECT_EQ(GetLanguageId(), "fr_FR");
}

TEST_F(LanguageFilesTest, WithoutEnglishFilesTheDefaultsShowAndBrandTextsAreMissing)
{
    WriteLines("a.text.csv", {"Type,Domain,Key,Deutsch|de_DE", "Text,LanguageTest,Greeting,Hallo"});
    greeting.SetLoadedText("stale");
    auto* parent = reinterpret_cast<wxWindow*>(0x1000); // only handed on
    // The built-in entry serves for both kinds of file, so there is no E10100 and the load
    // succeeds. Missing brand texts are reported without making it fail.
    EXPECT_TRUE(LoadLanguageTexts("en_US", parent));
    EXPECT_EQ(greeting.GetLoadedText(), "Hello"); // the built-in entry sets the defaults
    EXPECT_EQ(unset.GetText(), "");
    EXPECT_EQ(GetLanguageId(), "en_US");
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].parent, parent);
    // The dash is the path part of the built-in entry.
    EXPECT_EQ(shown[0].message, "Errors in file '-':\n");
    // Every Brand text with a default is missing, the program's own as well as this test's.
    std::vector<wxString> missing;
    // The expected list follows the order of the registry, as the check does. The fixture's
    // product was registered last, so it closes the list; that line also shows that the list is
    // not empty.
    for (const qzx::ResText* text : GetResTextRegistry())
        if (text->GetContext() == "Brand" && !text->GetDefaultText().empty())
            missing.push_back("E10105 Missing entry type='Text', domain='Brand', key='" + text->GetKey() +
                              "'!");
    EXPECT_EQ(missing.back(), "E10105 Missing entry type='Text', domain='Brand', key='LanguageTestProduct'!");
    EXPECT_EQ(Strings(*shown[0].details), missing);
}

TEST_F(LanguageFilesTest, UnreadableEntriesAreReportedWithTheParent)
{
    auto* parent = reinterpret_cast<wxWindow*>(0x1000);
    // A byte-order mark and an odd byte: nothing to decode.
    const wxString bad = folder.FilePath("bad.text.csv");
    testsupport::WriteFileBytes(bad.utf8_string(), std::string("\xFF\xFE"
                                                               "T\0"
                                                               "x",
                                                               5));
    const wxString missing = folder.FilePath("gone.text.csv");
    // The entry itself is checked before the file: column 0 is refused as E10101 although the file
    // is missing as well. A folder in place of a file counts as not found, and a file that exists
    // but cannot be decoded gives E10112.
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
        {"Deutsch|de_DE|3|" + bad, "E10112 Can not open file '" + bad + "'!"},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(ReadLanguageFile(c.entry, parent, false)) << c.entry;
        const auto shown = messages.Take();
        ASSERT_EQ(shown.size(), 1u) << c.entry;
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_EQ(shown[0].parent, parent);
        EXPECT_FALSE(shown[0].details);
    }
    // An empty entry is what FindLanguage returns after a failed search, which may have reported
    // it already, so it fails here without a second message.
    EXPECT_FALSE(ReadLanguageFile("", parent, false));
    EXPECT_TRUE(messages.Take().empty());
}

TEST_F(LanguageFilesTest, HeaderShorterThanTheColumnIsReadWithoutTheId)
{
    // The file lost its second language after it was listed.
    const wxString path =
        WriteLines("a.text.csv", {"Type,Domain,Key,Deutsch|de_DE", "Text,LanguageTest,Greeting,Hallo,Hi"});
    // An id other than the entry's shows below that reading left it alone.
    SetLanguageId("fr_FR");
    // The header has cells 0 to 3, so column 4 has no id to take over. The row does have a cell 4,
    // "Hi", and it is still used.
    EXPECT_TRUE(ReadLanguageFile("English|en_US|4|" + path, nullptr, false));
    EXPECT_TRUE(messages.Take().empty());
    EXPECT_EQ(greeting.GetText(), "Hi");
    EXPECT_EQ(GetLanguageId(), "fr_FR");
}

TEST_F(LanguageFilesTest, BrandTextsAtStartUpComeFromTheCurrentLanguage)
{
    WriteEnglishAndGerman();
    // Saving changes the stored setting but not the current id, which stays en_US until
    // InitLanguage reads the setting.
    SaveLanguageId("de_DE");
    product.SetLoadedText("stale");
    ReloadBrandTexts();
    EXPECT_EQ(product.GetLoadedText(), "Inverter"); // English: the id at start is en_US
    EXPECT_EQ(greeting.GetLoadedText(), "");        // only Brand texts are read
    EXPECT_TRUE(messages.Take().empty());

    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_EQ(product.GetText(), "de:Inverter");
    EXPECT_EQ(greeting.GetText(), "de:Hello");
    // The current id is de_DE by now, so the same call reads the German column.
    ReloadBrandTexts();
    EXPECT_EQ(product.GetText(), "de:Inverter");
    EXPECT_TRUE(messages.Take().empty());
}

TEST_F(LanguageFilesTest, SystemLanguageComesFromTheEnvironment)
{
    // The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES,
    // LANG. The part from "." or "@" on is cut off. "C" and "POSIX" mean no language, and they end
    // the search: POSIX in LC_MESSAGES hides the German LANG.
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
        ScopedEnv all("LC_ALL", c.all);
        // This name hides the fixture's message recorder inside the loop.
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(GetSystemLanguageId(), c.id) << (c.lang ? c.lang : "-");
    }
}

TEST_F(LanguageFilesTest, StartingWithAGermanSystemLanguageGivesGermanTexts)
{
    WriteEnglishAndGerman();
    // LC_ALL and LC_MESSAGES take precedence over LANG, so values from the machine running the
    // test must not show through.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv lcMessages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    // Brand texts are loaded first for the current id, en_US, and InitLanguage then has to replace
    // them with the German ones.
    ReloadBrandTexts();
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_TRUE(messages.Take().empty());
    EXPECT_EQ(greeting.GetText(), "de:Hello");
    EXPECT_EQ(qzx::StandardTexts::ButtonCancel.GetText(), "de:&Cancel");
    EXPECT_EQ(GetLanguageId(), "de_DE");
    // Nothing was stored: the choice stays the system's.
    EXPECT_FALSE(qzx::GetAppConfig()->HasEntry("/LanguageId"));
}

TEST_F(LanguageFilesTest, SystemLanguageCountsOnlyWhenABrandFileOffersIt)
{
    // French text files alone do not make the system's French the language.
    std::vector<Row> text{{"Type", "Domain", "Key", "English|en_US", wxString::FromUTF8("Français|fr_FR")}};
    for (Row& row : LanguageFolder::RegisteredRows(false, {"fr:"}))
        text.push_back(row);
    folder.Write("a.text.csv", text);
    std::vector<Row> brand{{"Type", "Domain", "Key", "English|en_US"}};
    for (Row& row : LanguageFolder::RegisteredRows(true, {}))
        brand.push_back(row);
    folder.Write("a.brand.csv", brand);
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    // French is not offered by a brand file, so the system's wish is dropped quietly and English
    // is loaded.
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_TRUE(messages.Take().empty());
    EXPECT_EQ(greeting.GetText(), "Hello");

    // The stored choice wins over the system's language.
    SaveLanguageId("fr");
    // Unlike the system's language, a stored one is kept when a text file offers it. The French
    // texts are therefore loaded before the missing brand file makes the start fail with a
    // message.
    EXPECT_FALSE(InitLanguage(nullptr)); // no French brand file
    EXPECT_EQ(greeting.GetText(), "fr:Hello");
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "fr:E10100 No language file '*.brand.csv' for language 'fr' found!");
}

// A stored language that no file offers (a damaged setting) gives way to the default at start, with
// one line on the error stream and no box; the setting goes with it. One a file offers is kept.
TEST_F(LanguageFilesTest, StoredLanguageThatNoFileOffersGivesWayToTheDefault)
{
    WriteEnglishAndGerman();
    // The C locale names no language. Otherwise the system's language could step in once the
    // stored one is dropped, and the expected "Hello" would depend on the machine.
    ScopedEnv all("LC_ALL", "C");
    const struct
    {
        // de_CH is no column either, but it matches de_DE by its language part and so counts as
        // offered.
        const char* stored;
        const char* greeting; // the text the start gives
        bool said;            // the line on the error stream
    } cases[] = {
        {"../../../../etc/passwd", "Hello", true},
        {"xx_YY", "Hello", true},
        {"de_CH", "de:Hello", false},
        {"de_DE", "de:Hello", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // The round before may have left German as the current language.
        SetLanguageId("en_US");
        SaveLanguageId(c.stored);
        // The console lines add up over the rounds and tests, so the growth is compared and not
        // the total.
        const size_t lines = GetConsoleLines().size();
        EXPECT_TRUE(InitLanguage(nullptr));
        EXPECT_TRUE(messages.Take().empty());
        EXPECT_EQ(greeting.GetText(), c.greeting);
        const wxArrayString& written = GetConsoleLines();
        const size_t after = written.size();
        ASSERT_EQ(after, lines + (c.said ? 1 : 0));
        if (c.said)
        {
            // The line has to name the refused value as well as the error number, as the setting
            // itself is gone afterwards.
            EXPECT_NE(written.Last().Find("E10115"), wxNOT_FOUND) << written.Last();
            EXPECT_NE(written.Last().Find(c.stored), wxNOT_FOUND) << written.Last();
        }
        // The setting is removed exactly when the line was written; this is why the second start
        // below has nothing left to report.
        EXPECT_EQ(qzx::GetAppConfig()->HasEntry("/LanguageId"), !c.said);
        // The next start says nothing more.
        EXPECT_TRUE(InitLanguage(nullptr));
        EXPECT_EQ(GetConsoleLines().size(), after);
        EXPECT_TRUE(messages.Take().empty());
    }
}

TEST_F(LanguageFilesTest, LanguageIdIsStoredAtTheConfigurationRoot)
{
    wxConfigBase* config = qzx::GetAppConfig();
    // With a group selected, a relative key would end up below /LastRun/App. Saving must write to
    // the root and leave the caller's path as it was.
    config->SetPath("/LastRun/App");
    SaveLanguageId("de_DE");
    EXPECT_EQ(config->GetPath(), "/LastRun/App");
    EXPECT_EQ(config->Read("/LanguageId", ""), "de_DE");

    // Written through: a new configuration object reads it back.
    qzx::CreateAppConfig();
    EXPECT_EQ(qzx::GetAppConfig()->Read("/LanguageId", ""), "de_DE");
}
} // namespace
