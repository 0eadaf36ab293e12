/*
 * Drives the access level dialog with a level kept in the fixture instead of the program's own.
 * SetUp hands the dialog a getter and a setter on that level, Run shows the dialog and lets an
 * action operate it, and the tests then compare the level, the recorded writes and the dialog's
 * return code. The installed access is static to the dialog class, so the teardown puts the
 * earlier one back.
 */
#include "service/AccessLevelDialog.h"

#include "app/core/CatalogueTexts.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>

#include <vector>

namespace
{
class AccessLevelDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = AccessLevelDialog::InstallLevelAccess({[this] { return level; },
                                                          [this](int value)
                                                          {
                                                              // Keeps each write besides the value, so that
                                                              // writing the current level again can be told from
                                                              // not writing at all.
                                                              level = value;
                                                              sets.push_back(value);
                                                          }});
    }
    void TearDown() override { AccessLevelDialog::InstallLevelAccess(previous); }

    static wxComboBox* LevelsOf(wxDialog* dialog)
    {
        return dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"));
    }

    // Runs the dialog; the action picks an entry and ends it.
    int Run(const std::function<void(wxDialog*)>& action)
    {
        AccessLevelDialog dialog(nullptr, "Access Level : test", "frame");
        // Has to come before ShowModal, which returns only once the action has ended the dialog.
        ActOnShownDialog(action);
        return dialog.ShowModal();
    }

    AccessLevelDialog::LevelAccess previous;
    // Selects the second entry, "3 : OEM", when the dialog opens.
    int level = 3;
    std::vector<int> sets;
};
} // namespace

TEST_F(AccessLevelDialogTest, OpensOnTheCurrentLevelAndOkKeepsIt)
{
    std::vector<wxString> entries;
    wxString selected;
    EXPECT_EQ(Run(
                  [&](wxDialog* dialog)
                  {
                      wxComboBox* levels = LevelsOf(dialog);
                      ASSERT_NE(levels, nullptr);
                      EXPECT_EQ(levels->GetId(), AccessLevelDialog::ID_LEVELS);
                      EXPECT_TRUE(levels->HasFlag(wxCB_READONLY));
                      for (unsigned i = 0; i < levels->GetCount(); ++i)
                          entries.push_back(levels->GetString(i));
                      selected = levels->GetStringSelection();
                      ClickWindow(dialog->FindWindow(wxID_OK));
                  }),
              wxID_OK);
    EXPECT_EQ(entries, (std::vector<wxString>{"2 : User", "3 : OEM", "4 : Application", "5 : Developer"}));
    EXPECT_EQ(selected, "3 : OEM");
    // OK writes the level even when the choice did not change: one write, of 3.
    EXPECT_EQ(sets, std::vector<int>{3});
    EXPECT_EQ(level, 3);
}

TEST_F(AccessLevelDialogTest, OkSetsTheChosenLevelCancelAndCloseChangeNothing)
{
    const auto choose = [](int id)
    {
        return [id](wxDialog* dialog)
        {
            // The entries begin at level 2, so index 3 is "5 : Developer" and OK has to set 3 + 2
            // = 5.
            LevelsOf(dialog)->SetSelection(3);
            // wxID_NONE stands for closing the window without a button, which ends the dialog like
            // Cancel.
            if (id == wxID_NONE)
                dialog->Close();
            else
                ClickWindow(dialog->FindWindow(id));
        };
    };
    EXPECT_EQ(Run(choose(wxID_CANCEL)), wxID_CANCEL);
    EXPECT_EQ(Run(choose(wxID_NONE)), wxID_CANCEL);
    EXPECT_TRUE(sets.empty());
    EXPECT_EQ(level, 3);
    // Comes last because it changes the level that the checks above expect to be still 3.
    EXPECT_EQ(Run(choose(wxID_OK)), wxID_OK);
    EXPECT_EQ(level, 5);
}

TEST_F(AccessLevelDialogTest, EntriesFollowTheTranslatedNames)
{
    CatalogueTexts::AccessLevelOem.SetLoadedText(wxString::FromUTF8("Erstausr\xC3\xBCster"));
    wxString second;
    Run(
        [&](wxDialog* dialog)
        {
            second = LevelsOf(dialog)->GetString(1);
            dialog->EndModal(wxID_CANCEL);
        });
    // The catalogue text outlives the test and the teardown restores only the level access, so the
    // translated name is taken back here.
    CatalogueTexts::AccessLevelOem.SetLoadedText(wxString());
    EXPECT_EQ(second, wxString::FromUTF8("3 : Erstausr\xC3\xBCster"));
}

// The window manager writes the whole title: the dialog is wider than the title's text.
TEST_F(AccessLevelDialogTest, IsWideEnoughForItsTitle)
{
    const wxString title = "Access Level : Inverter Service Program";
    AccessLevelDialog dialog(nullptr, title, "frame");
    // Measured in the dialog's own font: a title 260 pixels wide asks for a dialog of at least
    // 410.
    EXPECT_GE(dialog.GetSize().x, dialog.GetTextExtent(title).x + 150);
}
