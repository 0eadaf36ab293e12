#include "common.wx/base/LanguageFiles.h"

#include "common.wx/base/AppConfig.h"
#include "common.wx/base/MessageRecorder.h"
#include "common.wx/base/ResTextRegistry.h"
#include "common.wx/base/StandardTexts.h"

#include "support/LanguageFolder.h"

#include <gtest/gtest.h>
#include <wx/config.h>

#include <cstdlib>
#include <optional>
#include <string>

// Readable wxString values in failure messages.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

namespace st = qzx::StandardTexts;
using testsupport::LanguageFolder;
using Row = LanguageFolder::Row;

namespace
{
// Brand texts of the tests' own (the libraries define none).
qzx::ResText g_brandProduct("Brand", "TestProduct", "Inverter");
qzx::ResText g_brandUrl("Brand", "test url", "");

const Row kHeader{"type", "domain", "key", "English (United States)|en_US", "Deutsch|de_DE"};

// Every registered text in English and German ("DE " + default), the Brand texts likewise.
class LanguageFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        SetLanguageId("en_US");
        ClearNonBrandTexts();
        ClearBrandTexts();
        wxConfigBase* config = qzx::GetAppConfig();
        config->SetPath("/");
        config->DeleteEntry("LanguageId");
    }

    std::vector<Row> TextRows() const
    {
        std::vector<Row> rows{kHeader};
        for (Row& row : LanguageFolder::RegisteredRows(false, {"DE "}))
            rows.push_back(std::move(row));
        return rows;
    }

    void WriteCompleteLanguages()
    {
        m_folder.Write("main.text.csv", TextRows());
        std::vector<Row> brand{kHeader};
        for (Row& row : LanguageFolder::RegisteredRows(true, {"DE "}))
            brand.push_back(std::move(row));
        m_folder.Write("main.brand.csv", brand);
    }

    // The messages shown, each as its text followed by its detail lines.
    std::vector<wxString> Shown()
    {
        std::vector<wxString> shown;
        for (const qzx::MessageRequest& request : m_messages.Take())
        {
            wxString text = request.message;
            if (request.details)
                for (const wxString& line : *request.details)
                    text += "|" + line;
            shown.push_back(text);
        }
        return shown;
    }

    LanguageFolder m_folder;
    qzx::MessageRecorder m_messages;
};

wxString Entry(const wxString& nameAndId, int column, const wxString& path)
{
    return nameAndId + wxString::Format("|%d|", column) + path;
}
} // namespace

TEST_F(LanguageFiles, ListingReadsTheHeaderCellsWithABar)
{
    const wxString a = m_folder.Write(
        "a.text.csv", {{"type", "domain", "key", "Deutsch|de_DE", "", "no bar", L"Français|fr"},
                       {"Text", "Application", "Test", "t,;", "", "", "t,;"}});
    const wxString b = m_folder.Write("b.text.csv", {{"t", "d", "k", "Polski|pl_PL"}});
    m_folder.Write("c.brand.csv", {{"t", "d", "k", "English|en_US"}});
    m_folder.Write("text.csv", {{"t", "d", "k", "Dansk|da_DK"}}); // no name before the dot
    m_folder.Write(".hidden.text.csv", {{"t", "d", "k", "Suomi|fi_FI"}});

    const wxArrayString entries = ListLanguages("text.csv");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], Entry("Deutsch|de_DE", 3, a));
    EXPECT_EQ(entries[1], Entry(L"Français|fr", 6, a));
    EXPECT_EQ(entries[2], Entry("Polski|pl_PL", 3, b));
    EXPECT_EQ(entries[3], "English (United States)|en_US|-|-") << "no English column: the built-in entry";

    const wxArrayString brands = ListLanguages("brand.csv");
    ASSERT_EQ(brands.size(), 1u) << "an English column makes the built-in entry unnecessary";
    EXPECT_EQ(GetLanguageFilePath(brands[0]), m_folder.FilePath("c.brand.csv"));
    EXPECT_EQ(GetLanguageEntryId(brands[0]), "en_US");

    EXPECT_EQ(ListLanguages("customtext.csv"), wxArrayString(1, &entries[3]));
}

TEST_F(LanguageFiles, FindLanguageInThreePasses)
{
    const wxString first = m_folder.Write(
        "First.text.csv",
        {{"t", "d", "k", "Deutsch|de_DE", L"Français|fr", L"Português|pt_BR", "Deutsch (Schweiz)|de_CH"}});
    const wxString second =
        m_folder.Write("Second.text.csv", {{"t", "d", "k", "Anders|de_DE", "English|en_GB"}});
    struct Case
    {
        const char* id;
        std::optional<wxString> entry;
    };
    const Case cases[] = {
        {"de_DE", Entry("deutsch|de_de", 3, first)}, // pass 1, first file wins
        {"DE_de", Entry("deutsch|de_de", 3, first)}, // case ignored
        {"de_CH", Entry("deutsch (schweiz)|de_ch", 6, first)},
        {"fr_CA", Entry(L"français|fr", 4, first)},   // pass 2: "fr" is an entry id
        {"de_AT", Entry("deutsch|de_de", 3, first)},  // pass 3: language parts
        {"de", Entry("deutsch|de_de", 3, first)},     // pass 3
        {"pt", Entry(L"português|pt_br", 5, first)},  // pass 3
        {"en_US", Entry("english|en_gb", 4, second)}, // pass 3
        {"it_IT", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const wxString found = FindLanguage(c.id, "text.csv", true);
        EXPECT_EQ(found, c.entry.value_or(wxString())) << c.id;
    }
    EXPECT_TRUE(Shown().empty()) << "quiet lookups show nothing";

    EXPECT_EQ(FindLanguage("it_IT", "text.csv", false), "");
    EXPECT_EQ(Shown(),
              std::vector<wxString>{"E10100 No language file '*.text.csv' for language 'it_IT' found!"});
    EXPECT_EQ(FindLanguage("", "text.csv", false), "");
    EXPECT_TRUE(Shown().empty()) << "an empty id is no error";
}

TEST_F(LanguageFiles, CompleteGermanLoadsWithoutMessages)
{
    WriteCompleteLanguages();
    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(st::ButtonCancel.GetText(), "DE &Cancel");
    EXPECT_EQ(st::ReadLanguageErrorFile.GetText(), "DE Errors in file '$1':\n")
        << "line feed and quotes survive";
    EXPECT_EQ(g_brandProduct.GetText(), "DE Inverter");
    EXPECT_EQ(GetLanguageId(), "de_DE");

    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(st::ButtonCancel.GetText(), "&Cancel");
    EXPECT_EQ(GetLanguageId(), "en_US");
}

TEST_F(LanguageFiles, RegionalVariantSetsTheIdOfTheFile)
{
    WriteCompleteLanguages();
    EXPECT_TRUE(LoadLanguageTexts("de_AT", nullptr));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(GetLanguageId(), "de_DE");
    EXPECT_EQ(st::ButtonYes.GetText(), "DE &Yes");
}

TEST_F(LanguageFiles, RowErrorsAreListedOnceAfterReading)
{
    std::vector<Row> rows = TextRows();
    const size_t openRow = [&]
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i][1] == "Application" && rows[i][2] == "file.open")
                return i;
        return size_t(0);
    }();
    ASSERT_GT(openRow, 0u);
    rows[openRow][4] = "";                                                // empty cell
    rows.push_back({"Button", "Application", "Yes", "&Yes", "&Ja"});      // duplicate
    rows.push_back({"Text", "Application", "Test", "test,.;", "test.;"}); // probe without comma
    rows.push_back({"Text", "Nowhere", "unknown", "x", "y"});             // matches nothing: ignored
    rows.push_back({"Text", "Application", "short", "only English"});     // too few fields
    rows.push_back({});                                                   // empty line: skipped
    const wxString path = m_folder.Write("main.text.csv", rows);
    const int duplicateLine = static_cast<int>(rows.size()) - 4;

    const wxString entry = FindLanguage("de_DE", "text.csv", true);
    ClearNonBrandTexts();
    EXPECT_TRUE(ReadLanguageFile(entry, nullptr, false));
    const std::vector<wxString> read = Shown();
    ASSERT_EQ(read.size(), 1u);
    // The messages come in the language just read.
    const wxString line = wxString::Format("%d", duplicateLine);
    EXPECT_EQ(read[0],
              st::ReadLanguageErrorFile.Format1(path) + "|" +
                  st::ReadLanguageErrorDuplicateEntry.Format4(line, "Button", "Application", "Yes") + "|" +
                  st::ReadLanguageErrorDuplicateEntry.Format4(wxString::Format("%d", duplicateLine + 1),
                                                              "Text", "Application", "Test") +
                  "|" + st::ReadLanguageErrorFields.Format1(wxString::Format("%d", duplicateLine + 3)));
    EXPECT_TRUE(read[0].StartsWith("DE Errors in file '"));
    EXPECT_EQ(st::ButtonYes.GetText(), "&Ja") << "the last row wins";
    EXPECT_EQ(st::MenuFileOpen.GetText(), "&Open\tCTRL+O") << "an empty cell shows the default";
    EXPECT_EQ(LookupResText("Text", "Nowhere", "unknown"), "Text|Nowhere|unknown");

    CheckLanguageTexts(entry, nullptr);
    EXPECT_EQ(Shown(), std::vector<wxString>{
                           st::ReadLanguageErrorFile.Format1(path) + "|" +
                           st::ReadLanguageErrorMissingEntry.Format3("Menu", "Application", "file.open") +
                           "|" + st::ReadLanguageErrorFileTest.GetText()});
}

TEST_F(LanguageFiles, CustomTextsOverrideAndAdd)
{
    WriteCompleteLanguages();
    m_folder.Write("extra.customtext.csv", {{"t", "d", "k", "Deutsch|de_DE"},
                                            {"Button", "Application", "No", "&Nein"},
                                            {"Text", "CustomDialog", "Greeting", "Hallo"}});
    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    EXPECT_TRUE(Shown().empty()) << "overriding a text.csv row is no duplicate";
    EXPECT_EQ(st::ButtonNo.GetText(), "&Nein");
    EXPECT_EQ(LookupResText("Text", "CustomDialog", "Greeting"), "Hallo");
    ASSERT_NE(FindCustomResText("CustomDialog", "Greeting"), nullptr);
    const size_t registered = GetResTextRegistry().size();

    EXPECT_TRUE(LoadLanguageTexts("de_DE", nullptr));
    EXPECT_EQ(GetResTextRegistry().size(), registered) << "a second load reuses the custom text";
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LanguageFiles, BuiltInEnglishWithoutFiles)
{
    // No file offers English: the built-in entry gives the defaults, nothing is read.
    st::ButtonOk.SetLoadedText("stale");
    g_brandProduct.SetLoadedText("stale brand");
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    EXPECT_EQ(st::ButtonOk.GetLoadedText(), "&Ok") << "defaults become the loaded texts";
    EXPECT_EQ(g_brandProduct.GetText(), "Inverter");
    EXPECT_EQ(GetLanguageId(), "en_US");
    EXPECT_EQ(Shown(), std::vector<wxString>{"Errors in file '-':\n|E10105 Missing entry type='Text', "
                                             "domain='Brand', key='TestProduct'!"})
        << "only the Brand texts (with a default) are missing";
}

TEST_F(LanguageFiles, LanguageWithoutBrandFile)
{
    m_folder.Write("main.text.csv", TextRows());
    m_folder.Write("main.brand.csv", {{"t", "d", "k", "English (United States)|en_US"},
                                      {"Text", "Brand", "TestProduct", "Inverter"}});
    g_brandProduct.SetLoadedText("stale brand");
    EXPECT_FALSE(LoadLanguageTexts("de_DE", nullptr)) << "brand.csv offers English only";
    EXPECT_EQ(st::ButtonCancel.GetText(), "DE &Cancel");
    EXPECT_EQ(g_brandProduct.GetText(), "Inverter") << "Brand texts show their defaults";
    EXPECT_EQ(Shown(), std::vector<wxString>{st::ReadLanguageErrorResource.Format2("brand.csv", "de_DE")});
}

TEST_F(LanguageFiles, FileProblemsAreReported)
{
    EXPECT_FALSE(ReadLanguageFile("", nullptr, false));
    EXPECT_FALSE(ReadLanguageFile("X|de_DE|0|/some/file", nullptr, false));
    EXPECT_FALSE(ReadLanguageFile("X|de_DE|3|", nullptr, false));
    const wxString missing = m_folder.FilePath("gone.text.csv");
    EXPECT_FALSE(ReadLanguageFile(Entry("X|de_DE", 3, missing), nullptr, false));
    EXPECT_EQ(Shown(), (std::vector<wxString>{"E10101 Resource description invalid: 'X|de_DE|0|/some/file'!",
                                              "E10101 Resource description invalid: 'X|de_DE|3|'!",
                                              "E10102 File '" + missing + "' not found!"}));
}

TEST_F(LanguageFiles, HeaderShorterThanTheColumnDoesNotFail)
{
    // The file changed after it was listed: column 6 no longer exists.
    const wxString path = m_folder.WriteRaw("short.text.csv", "type,domain,key,Deutsch|de_DE\r\n"
                                                              "Button,Application,Yes,&Ja\r\n");
    SetLanguageId("fr_FR");
    EXPECT_TRUE(ReadLanguageFile(Entry("deutsch|de_de", 6, path), nullptr, false));
    EXPECT_EQ(GetLanguageId(), "fr_FR");
    EXPECT_EQ(Shown(), std::vector<wxString>{"Errors in file '" + path +
                                             "':\n|E10103 Format error in line 2: too few fields!"});
}

TEST_F(LanguageFiles, QuotedFieldOverSeveralLinesCountsAsOneRow)
{
    const wxString path = m_folder.WriteRaw("q.text.csv", "type;domain;key;Deutsch|de_DE\r\n"
                                                          "Button;Application;Yes;\"Ja\r\nwirklich\"\r\n"
                                                          "Button;Application;Yes;&Ja\r\n");
    EXPECT_TRUE(ReadLanguageFile(FindLanguage("de_DE", "text.csv", true), nullptr, false));
    EXPECT_EQ(st::ButtonYes.GetText(), "&Ja");
    EXPECT_EQ(Shown(), std::vector<wxString>{"Errors in file '" + path +
                                             "':\n|E10107 Line 3: duplicate text entry type='Button', "
                                             "domain='Application', key='Yes'!"});
}

TEST_F(LanguageFiles, StoredLanguageAndSystemLanguage)
{
    WriteCompleteLanguages();
    const char* oldLang = std::getenv("LANG");
    const std::string savedLang = oldLang ? oldLang : "";
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(GetSystemLanguageName(), "de_DE");
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_EQ(st::ButtonClose.GetText(), "DE &Close") << "the system language, offered by a brand file";
    EXPECT_EQ(GetLanguageId(), "de_DE");

    SaveLanguageId("en_US");
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_EQ(st::ButtonClose.GetText(), "&Close") << "the stored choice wins";
    wxConfigBase* config = qzx::GetAppConfig();
    config->SetPath("/");
    EXPECT_EQ(config->Read("LanguageId", ""), "en_US");
    config->DeleteEntry("LanguageId");

    setenv("LANG", "sv_SE.UTF-8", 1); // no file offers Swedish: the current language stays
    SetLanguageId("de_DE");
    EXPECT_TRUE(InitLanguage(nullptr));
    EXPECT_EQ(st::ButtonClose.GetText(), "DE &Close");

    setenv("LC_MESSAGES", "C", 1);
    EXPECT_EQ(GetSystemLanguageName(), "");
    setenv("LC_ALL", "fr_FR@euro", 1);
    EXPECT_EQ(GetSystemLanguageName(), "fr_FR");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    if (oldLang)
        setenv("LANG", savedLang.c_str(), 1);
    else
        unsetenv("LANG");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LanguageFiles, BrandTextsAtStartUpComeFromTheEnglishBrandFile)
{
    WriteCompleteLanguages();
    m_folder.Write("de.brand.csv", {{"t", "d", "k", "Deutsch|de_DE"}});
    ReloadBrandTexts();
    EXPECT_EQ(g_brandProduct.GetText(), "Inverter");
    EXPECT_EQ(g_brandProduct.GetLoadedText(), "Inverter");
    EXPECT_EQ(st::ButtonOk.GetLoadedText(), "") << "only Brand texts are read";
    EXPECT_TRUE(Shown().empty());
}
