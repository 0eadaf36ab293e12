/*
 * Checks that buttons with standard ids take their labels from the program's loadable texts and
 * that other ids keep wxWidgets' own stock labels. The texts are static objects shared by all
 * tests, so a test that loads another language's text has to reset it before it ends.
 */
#include "common.wx/gui/windows/StockLabel.h"

#include "common.wx/base/texts/StandardTexts.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>

TEST(StockLabel, StandardButtonsShowTheirResourceTexts)
{
    const std::pair<wxWindowID, const char*> cases[] = {
        {wxID_CLOSE, "&Close"},   {wxID_SAVE, "&Save"},     {wxID_UNDO, "&Undo"}, {wxID_OK, "&Ok"},
        {wxID_CANCEL, "&Cancel"}, {wxID_APPLY, "&Apply"},   {wxID_YES, "&Yes"},   {wxID_NO, "&No"},
        {wxID_FORWARD, "&Next"},  {wxID_BACKWARD, "&Back"},
    };
    for (const auto& [id, label] : cases)
        EXPECT_EQ(qzx::GetStockLabel(id), label) << id;
    EXPECT_EQ(qzx::GetStockLabel(wxID_OK, wxSTOCK_NOFLAGS), "Ok");
    // The accelerator follows the label after a tab, as in menu items.
    EXPECT_EQ(qzx::GetStockLabel(wxID_SAVE, wxSTOCK_WITH_MNEMONIC | wxSTOCK_WITH_ACCELERATOR),
              "&Save\tCtrl+S");
}

TEST(StockLabel, OtherIdsKeepTheToolkitsLabel)
{
    EXPECT_EQ(qzx::GetStockLabel(wxID_SAVEAS), wxGetStockLabel(wxID_SAVEAS));
    EXPECT_EQ(qzx::GetStockLabel(wxID_COPY, wxSTOCK_NOFLAGS), wxGetStockLabel(wxID_COPY, wxSTOCK_NOFLAGS));
    EXPECT_EQ(qzx::GetStockLabel(wxID_ANY), "");
}

TEST(StockLabel, FollowsTheLoadedLanguage)
{
    qzx::ResText& cancel = qzx::StandardTexts::ButtonCancel;
    cancel.SetLoadedText("&Abbrechen");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "stock");
    auto* button = new wxButton(frame, wxID_CANCEL, qzx::GetStockLabel(wxID_CANCEL));
    EXPECT_EQ(button->GetLabel(), "&Abbrechen");
    // The reset is part of the test: the label must go back to the built-in text.
    cancel.SetLoadedText("");
    EXPECT_EQ(qzx::GetStockLabel(wxID_CANCEL), "&Cancel");
    frame->Destroy();
}

TEST(StockLabel, StandardDialogButtonsTakeTheResourceTexts)
{
    qzx::ResText& ok = qzx::StandardTexts::ButtonOk;
    // The text has to be loaded before ApplyStockLabels runs, which sets the labels of buttons
    // that already exist.
    ok.SetLoadedText("&Gut");
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "stock");
    dialog->SetSizer(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP));
    // The id is a standard one but the text is not its stock label, which is what protects the
    // button from being relabelled.
    auto* own = new wxButton(dialog, wxID_APPLY, "Connect");
    qzx::ApplyStockLabels(dialog);

    const auto label = [dialog](wxWindowID id) { return dialog->FindWindow(id)->GetLabel(); };
    EXPECT_EQ(label(wxID_OK), "&Gut");
    EXPECT_EQ(label(wxID_CANCEL), "&Cancel");
    EXPECT_EQ(label(wxID_HELP), wxGetStockLabel(wxID_HELP)) << "not a standard button";
    EXPECT_EQ(own->GetLabel(), "Connect") << "a label of its own stays";
    ok.SetLoadedText("");
    dialog->Destroy();
}
