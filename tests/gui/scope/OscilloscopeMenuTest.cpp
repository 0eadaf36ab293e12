/*
 * Exercises the oscilloscope menu commands on a diagram panel inside a plain frame. Record fills
 * the document's scope data, Command sends a menu event to the frame, and the results are read
 * back from the files, the config or the scope data. Dialogs open inside the command call, so each
 * test queues its answer before sending the command. A dialog without a queued answer fails the
 * test in TearDown.
 */
#include "scope/OscilloscopeMenu.h"

#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "gui/FileDialogAnswers.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "support/ScopeTestRecording.h"
#include "scope/OscilloscopeDiagramPanel.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstring>

namespace
{
// A document class standing in for the scope file document.
class ScopeStandInDocument : public ItemTestDocument
{
    // The menu recognises a scope file document by its wx class name, so this class needs class
    // information of its own.
    wxDECLARE_DYNAMIC_CLASS(ScopeStandInDocument);
};
// The base named here is InverterDocument although the C++ base is ItemTestDocument, so a search
// through the wx base classes goes from this class straight to InverterDocument.
wxIMPLEMENT_DYNAMIC_CLASS(ScopeStandInDocument, InverterDocument);

// Flattens a recording into one list: for each sample its time, then one word per valid channel.
// Two samples of two channels give six words. Equal lists mean equal times, values and order.
std::vector<uint64_t> Samples(const ScopeDisplayData& display)
{
    std::vector<uint64_t> words;
    const qz::ScopeRawData& raw = display.GetRawData();
    // The stored count is part of the condition so that an empty recording yields an empty list,
    // whatever its first and last index say.
    for (int64_t n = raw.GetFirstSampleIndex(); raw.GetStoredCount() && n <= raw.GetLastSampleIndex(); ++n)
    {
        words.push_back(raw.GetSampleTime(n));
        for (uint32_t slot : display.GetValidChannels())
        {
            const double value = display.GetValue(slot, n);
            uint64_t bits;
            // The bit pattern is compared instead of the number, so even the last digit lost in a
            // file would show.
            std::memcpy(&bits, &value, sizeof bits);
            words.push_back(bits);
        }
    }
    return words;
}

// The samples of a saved scope file; none when it cannot be read.
std::vector<uint64_t> SamplesOfFile(const wxString& path)
{
    FileKind kind;
    InitScopeFileKind(kind);
    qzxEncodedXMLFile file(kind);
    if (file.Load(path).code != 0)
        return {};
    // The display data works on raw, which therefore has to be declared first and outlive it.
    qz::ScopeRawData raw;
    ScopeDisplayData loaded(raw);
    if (!ReadScopeFile(loaded, file.root))
        return {};
    return Samples(loaded);
}

// Holds a shown frame with the diagram panel in it and the scope data of an item document. The
// panel is given the address of document, and TearDown closes the frame before the members are
// destroyed.
class OscilloscopeMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        // The dialog answers are shared by all tests of the program, so answers left over from
        // another test must not reach this one.
        ModalAnswers::Get().Reset();
        dir = testsupport::MakeTempDir("scopemenu");
        frame = new wxFrame(nullptr, wxID_ANY, "scope", FreshFramePosition(), wxSize(500, 400));
        auto* holder = new wxPanel(frame);
        frame->Show();
        panel = new OscilloscopeDiagramPanel(nullptr, &document, holder, "OscilloscopeDiagramPanel");
        // Without the timer the panel does not update by itself while a test changes the scope
        // data.
        panel->GetUpdateTimer().Stop();
        scope = document.GetScope(OscilloscopeMenu::kChannelSlots, OscilloscopeMenu::kCapacity);
        panel->SetScopeData(scope);
    }
    void TearDown() override
    {
        // Reports dialogs that opened although no test code expected them; for the test that
        // deletes the panel this is the actual check.
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        CloseTestWindow(frame);
        delete wxConfigBase::Set(nullptr);
    }

    // A complete recording of two channels ("Speed" in rpm, "Torque" without unit), read into the
    // document's scope data as from a file.
    void Record()
    {
        // The recording is built in a separate source, written as XML text and parsed again, so
        // the document's scope data is filled by the same reading code as a file.
        qz::ScopeRawData raw{4, 64, true};
        ScopeDisplayData source(raw);
        scopetest::SetUpChannels(source, raw, 2);
        source.SetChannelInfo(0, ScopeChannelInfo("Speed", "rpm", 1, scopetest::kColours[0]));
        source.SetChannelInfo(1, ScopeChannelInfo("Torque", "", 0, scopetest::kColours[1]));
        // Five samples 0.02 s apart: channel 0 holds 0, 1.5, 3, 4.5 and 6, channel 1 holds 0, -1,
        // -2, -3 and -4. Different slopes and signs reveal swapped channels.
        scopetest::AddSamples(raw, 5, 0.02, 2, [](int n, int slot) { return slot ? -n : n * 1.5; });
        source.Update();
        source.SetState(ScopeDisplayData::State::kComplete);
        XMLNode root = XMLNode::CreateRoot("Device");
        WriteScopeFile(source, root);
        ASSERT_TRUE(ReadScopeFile(*scope, XMLNode::ParseString(root.ToString(), "Device")));
        // Set explicitly, because saving and exporting are enabled only in this state.
        scope->SetState(ScopeDisplayData::State::kComplete);
    }

    // Sent to the frame and not to the panel, as a menu bar would do. The call returns after the
    // command and its dialog are finished.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    bool EnabledByUpdate(int id)
    {
        // The event starts out enabled, so an item that no handler touches counts as enabled. Only
        // a handler that disables it gives false, which makes the negative checks the proof that a
        // handler is bound.
        wxUpdateUIEvent event(id);
        event.Enable(true);
        frame->ProcessWindowEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    ItemTestDocument document;
    ScopeDisplayData* scope = nullptr;
    wxFrame* frame = nullptr;
    OscilloscopeDiagramPanel* panel = nullptr;
    std::string dir;
};
} // namespace

TEST_F(OscilloscopeMenuTest, SaveOnlyForDocumentsThatAreNoScopeFiles)
{
    ScopeStandInDocument scopeFile;
    const wxString previous = OscilloscopeMenu::GetScopeFileDocumentClass();
    OscilloscopeMenu::SetScopeFileDocumentClass("ScopeStandInDocument");
    // Called without a menu, AppendItems creates one that the caller owns; below it adds to the
    // menu passed in.
    std::unique_ptr<wxMenu> forFile(OscilloscopeMenu::AppendItems(nullptr, &scopeFile));
    wxMenu forDevice;
    OscilloscopeMenu::AppendItems(&forDevice, &document);
    OscilloscopeMenu::SetScopeFileDocumentClass(previous);

    EXPECT_EQ(forFile->FindItem(OscilloscopeMenu::ID_SAVE_SCOPE_DATA), nullptr);
    ASSERT_EQ(forFile->GetMenuItemCount(), 3u);
    EXPECT_EQ(forFile->FindItemByPosition(0)->GetId(), OscilloscopeMenu::ID_EXPORT_IMAGE);
    EXPECT_EQ(forFile->FindItemByPosition(2)->GetId(), OscilloscopeMenu::ID_ADD_COMMENT);
    ASSERT_EQ(forDevice.GetMenuItemCount(), 4u);
    EXPECT_EQ(forDevice.FindItemByPosition(0)->GetItemLabel(), "Save &oscilloscope data");
    EXPECT_EQ(forDevice.FindItemByPosition(2)->GetHelp(), "Export current data");
    // The real check looks for the scope file document's class name through the base classes.
    EXPECT_FALSE(OscilloscopeMenu::IsScopeFileDocument(&document));
    EXPECT_EQ(OscilloscopeMenu::GetScopeFileDocumentClass(), "DrevanOscilloscopeDocument");
}

TEST_F(OscilloscopeMenuTest, SaveAndExportAreEnabledOnlyForACompleteRecording)
{
    // The incomplete states come first, so the disabled result is seen before the complete state
    // enables both commands.
    for (int state : {1, 2, 3})
    {
        scope->SetState(ScopeDisplayData::State(state));
        EXPECT_FALSE(EnabledByUpdate(OscilloscopeMenu::ID_SAVE_SCOPE_DATA)) << state;
        EXPECT_FALSE(EnabledByUpdate(OscilloscopeMenu::ID_EXPORT_DATA)) << state;
    }
    scope->SetState(ScopeDisplayData::State::kComplete);
    EXPECT_TRUE(EnabledByUpdate(OscilloscopeMenu::ID_SAVE_SCOPE_DATA));
    EXPECT_TRUE(EnabledByUpdate(OscilloscopeMenu::ID_EXPORT_DATA));
}

TEST_F(OscilloscopeMenuTest, ASavedRecordingReloadsSampleForSample)
{
    Record();
    const wxString path = dir + "/run.invscope";
    AnswerFileDialog(path, 0);
    Command(OscilloscopeMenu::ID_SAVE_SCOPE_DATA);
    const std::vector<uint64_t> loaded = SamplesOfFile(path);
    EXPECT_EQ(loaded, Samples(*scope));
    // Five samples of one time and two channel values make 15 words. The fixed number also keeps
    // two empty lists from passing as a match.
    EXPECT_EQ(loaded.size(), 15u);
    wxString stored;
    // The folder alone is remembered, without the file name.
    qzx::GetAppConfig()->Read("/Paths/PathScopeData", &stored);
    EXPECT_EQ(stored, wxString(dir));
}

TEST_F(OscilloscopeMenuTest, TextFilesEntryWritesCommasAndIsRemembered)
{
    Record();
    const wxString path = dir + "/data.txt";
    AnswerFileDialog(path, 2);
    Command(OscilloscopeMenu::ID_EXPORT_DATA);
    const std::string bytes = testsupport::ReadFileBytes(path.ToStdString());
    // Guards the subtraction below, which would wrap around for a file shorter than two bytes.
    ASSERT_GT(bytes.size(), 2u);
    // The text starts after a two-byte mark and is UTF-16 with the low byte first.
    const wxString text(bytes.data() + 2, wxMBConvUTF16LE(), bytes.size() - 2);
    // Units appear in brackets, and a channel without a unit, like Torque, gets none. The leading
    // line break shows that the column titles are not the first line of the file.
    EXPECT_TRUE(text.Contains("\r\nTimestamp,Speed [rpm],Torque\r\n0.000000,0.000000,0.000000\r\n")) << text;
    int filter = -1;
    EXPECT_TRUE(ReadWindowConfigInt(panel, "LogFilter", filter));
    EXPECT_EQ(filter, 2);

    // The stored entry is offered next time.
    SeenDialog offered;
    // This time the dialog is answered with entry 1, while offered records the entry it was opened
    // with. That one has to be the stored 2.
    AnswerFileDialog(offered, path, wxID_OK, 1);
    Command(OscilloscopeMenu::ID_EXPORT_DATA);
    EXPECT_EQ(offered.filterIndex, 2);
}

TEST_F(OscilloscopeMenuTest, AnUnwritableExportIsReportedWithItsPath)
{
    Record();
    // Gives the diagram an area to draw, so that the image export fails at the file and not
    // earlier.
    panel->SetSize(300, 260);
    qzx::MessageRecorder messages;
    // No file can be created in /proc, not even by root, whereas a write-protected folder would
    // not stop a test running as root.
    AnswerFileDialog("/proc/scope-export.csv", 0);
    Command(OscilloscopeMenu::ID_EXPORT_DATA);
    AnswerFileDialog("/proc/scope-export.bmp", 1);
    Command(OscilloscopeMenu::ID_EXPORT_IMAGE);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].message, "E1003 Can not open '/proc/scope-export.csv'!");
    EXPECT_EQ(messages.Messages()[1].message, "E1003 Can not open '/proc/scope-export.bmp'!");
}

TEST_F(OscilloscopeMenuTest, AnEmptyCommentReplacesTheComment)
{
    Record();
    scope->SetComment("before");
    wxString offered;
    ModalAnswers::Get().Expect(
        [&offered](wxDialog* dialog)
        {
            // Any other dialog is cancelled; offered then stays empty and the comparison with
            // "before" fails.
            auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
            if (!entry)
                return int(wxID_CANCEL);
            offered = entry->GetValue();
            // Confirming an empty text has to clear the comment; it must not be taken for a
            // cancelled dialog.
            entry->SetValue(wxString());
            return int(wxID_OK);
        });
    Command(OscilloscopeMenu::ID_ADD_COMMENT);
    EXPECT_EQ(offered, "before");
    EXPECT_EQ(scope->GetComment(), "");
}

TEST_F(OscilloscopeMenuTest, ImageExportWritesTheTypeOfTheChosenEntry)
{
    Record();
    panel->SetSize(300, 260);
    const wxString path = dir + "/diagram.png";
    // Name and entry disagree on purpose: the path ends in .png, but the chosen entry decides the
    // format.
    AnswerFileDialog(path, 1); // the BMP entry
    Command(OscilloscopeMenu::ID_EXPORT_IMAGE);
    const std::string bytes = testsupport::ReadFileBytes(path.ToStdString());
    ASSERT_GE(bytes.size(), 2u);
    // BMP files begin with these two letters, a PNG file does not.
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    wxString stored;
    EXPECT_TRUE(ReadWindowConfigString(panel, "PathImageFiles", stored));
    EXPECT_EQ(stored, wxString(dir));
}

TEST_F(OscilloscopeMenuTest, PanelWritesTheDefaultUpdateIntervalAndUnbindsOnDestruction)
{
    int interval = 0;
    // Nothing in the test has stored this value; creating the panel in SetUp already did.
    EXPECT_TRUE(ReadWindowConfigInt(panel, "UpdateInterval", interval));
    EXPECT_EQ(interval, 100);
    // Deleting a child window also takes it off its parent, so closing the frame in TearDown does
    // not touch it again.
    delete panel;
    // Nothing left bound: the commands reach no handler and open no dialog.
    Command(OscilloscopeMenu::ID_ADD_COMMENT);
    Command(OscilloscopeMenu::ID_EXPORT_IMAGE);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
}

TEST_F(OscilloscopeMenuTest, TheDiagramsContextMenuReachesTheCommandsOnTheTopLevelWindow)
{
    Record();
    panel->SetSize(300, 260);
    panel->Show();
    ShowOnScreen(frame);
    // Simulated keys go to the window that has the focus, so the frame has to be in front.
    frame->Raise();
    ModalAnswers::Get().Expect(
        [](wxDialog* dialog)
        {
            auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
            if (!entry)
                return int(wxID_CANCEL);
            entry->SetValue("from the context menu");
            return int(wxID_OK);
        });
    // Copy, save, export image, export data, add comment: the fifth item.
    panel->CallAfter(
        []
        {
            wxUIActionSimulator keys;
            // The first Down selects the first item, so five of them reach the fifth. Yielding
            // after each lets the menu handle one key before the next arrives.
            for (int i = 0; i < 5; ++i)
            {
                keys.Char(WXK_DOWN);
                wxTheApp->Yield(true);
            }
            keys.Char(WXK_RETURN);
        });
    // Context menu events carry screen coordinates, hence the conversion from the point inside the
    // panel.
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, panel->GetId(), panel->ClientToScreen(wxPoint(40, 40)));
    menu.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(menu);
    // Polls for the comment instead of checking once, as the chosen command may still be waiting
    // in the event queue when ProcessEvent returns.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return scope->GetComment() == "from the context menu"; },
                                       std::chrono::seconds(10), [] { wxTheApp->Yield(true); }));
}

TEST_F(OscilloscopeMenuTest, ANameTypedWithoutExtensionIsSavedAsAScopeFile)
{
    Record();
    // The user types "rec1" in Oscilloscope > Save oscilloscope data.
    AnswerFileDialog(dir + "/rec1", 0);
    Command(OscilloscopeMenu::ID_SAVE_SCOPE_DATA);
    // The extension has to be added to the typed name, not a second file written beside it.
    EXPECT_FALSE(wxFileExists(dir + "/rec1"));
    // The extension is taken from the catalogue texts, so the test follows the brand instead of
    // fixing one spelling.
    const wxString path = dir + "/rec1." + CatalogueTexts::BrandScopeFileExtension.GetText();
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_EQ(SamplesOfFile(path), Samples(*scope));
}
