/*
 * Runs the language dialog against a folder of language files and checks the list it shows, the
 * preselected entry, the return value and the LanguageId left in the configuration. Each round
 * queues an answer with ExpectChoice and then calls SelectLanguage, whose modal dialog is handled
 * by that answer. The rounds depend on their order, because the language stored by one is the
 * starting point of the next.
 */
#include "common.wx/gui/dialogs/SelectLanguage.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/LanguageFiles.h"

#include "gui/ModalAnswers.h"
#include "support/LanguageFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/listbox.h>

namespace
{
wxString StoredLanguage()
{
    // The configuration object is shared and keeps a current path, which a relative name like
    // LanguageId is looked up in, so the path goes back to the root first.
    wxConfigBase* config = qzx::GetAppConfig();
    config->SetPath("/");
    return config->Read("LanguageId", wxString());
}

// Answers the language dialog: records its choices and selection, then picks a language.
void ExpectChoice(const wxString& pick, int answer, wxArrayString* choices, wxString* preselected)
{
    // The lambda copies the two pointers, not what they point to, so the caller's array and string
    // must live until the dialog has run.
    ModalAnswers::Get().Expect(
        [=](wxDialog* dialog) -> int
        {
            auto* choice = dynamic_cast<wxSingleChoiceDialog*>(dialog);
            EXPECT_NE(choice, nullptr);
            // EXPECT_NE does not leave the lambda, and the ASSERT macros cannot be used where a
            // value is returned, so null is handled here.
            if (!choice)
                return wxID_CANCEL;
            EXPECT_EQ(dialog->GetTitle(), "Select language");
            EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "&Ok");
            EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "&Cancel");
            wxListBox* list = nullptr;
            for (wxWindow* child : dialog->GetChildren())
                if (!list)
                    list = dynamic_cast<wxListBox*>(child);
            EXPECT_NE(list, nullptr);
            if (list)
            {
                *choices = list->GetStrings();
                *preselected = list->GetStringSelection();
                choice->SetSelection(list->FindString(pick, true));
            }
            return answer;
        });
}
} // namespace

TEST(SelectLanguage, StoresTheChosenLanguageAndTellsWhetherItChanged)
{
    testsupport::LanguageFolder folder;
    folder.Write("b.text.csv", {{"t", "d", "k", "Deutsch|de_DE", "English (United States)|en_US"}});
    // Polski stands in the file that comes first by name but is expected last, so the order of the
    // files cannot produce the expected list.
    folder.Write("a.text.csv", {{"t", "d", "k", "Polski|pl_PL"}});
    SetLanguageId("en_US");
    qzx::GetAppConfig()->DeleteEntry("/LanguageId");

    wxArrayString choices;
    wxString preselected;
    ExpectChoice("Deutsch", wxID_OK, &choices, &preselected);
    EXPECT_TRUE(SelectLanguage(nullptr));
    // Stops on a wrong count, since the indexes below need three entries.
    ASSERT_EQ(choices.size(), 3u) << "sorted by name";
    EXPECT_EQ(choices[0], "Deutsch");
    EXPECT_EQ(choices[1], "English (United States)");
    EXPECT_EQ(choices[2], "Polski");
    EXPECT_EQ(preselected, "English (United States)") << "the current language";
    EXPECT_EQ(StoredLanguage(), "de_DE");

    ExpectChoice("Deutsch", wxID_OK, &choices, &preselected);
    EXPECT_FALSE(SelectLanguage(nullptr)) << "the stored language again";
    EXPECT_EQ(StoredLanguage(), "de_DE");

    // Polski is selected in the list before the dialog is cancelled, so the selection alone must
    // not be stored.
    ExpectChoice("Polski", wxID_CANCEL, &choices, &preselected);
    EXPECT_FALSE(SelectLanguage(nullptr));
    EXPECT_EQ(StoredLanguage(), "de_DE") << "cancel stores nothing";

    ExpectChoice("Polski", wxID_OK, &choices, &preselected);
    EXPECT_TRUE(SelectLanguage(nullptr));
    EXPECT_EQ(StoredLanguage(), "pl_PL");
    qzx::GetAppConfig()->DeleteEntry("/LanguageId");
}
