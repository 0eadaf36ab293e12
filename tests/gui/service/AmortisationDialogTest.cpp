// The amortisation edition's dialog on the shipped edition (custom1 beside the test program) and on
// scratch copies: lists, opening the prepared simulator document, the side-bar commands, help and
// the failures.
#include "service/AmortisationDialog.h"

#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewMain.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocManager.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "items/ControlItem.h"
#include "items/schematic/SchematicMainPanel.h"
#include "service/core/ServiceFolder.h"
#include "support/FileBytes.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/LaunchRecorder.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <set>
#include <string>
#include <vector>

namespace
{
std::vector<wxString> Entries(wxComboBox* list)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetString(i));
    return entries;
}

// Picks an entry as the user does: the selection and its event.
void Pick(wxComboBox* list, int index)
{
    // SetSelection sends no event by itself, so the dialog would not refill the dependent lists
    // without the one sent below.
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->ProcessWindowEvent(event);
}

// Sends the button's event straight to its handler, so the dialog need not be shown. The id must
// belong to a window of the dialog, as the result of FindWindow is used unchecked.
void Press(wxDialog* dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog->FindWindow(id));
    dialog->FindWindow(id)->ProcessWindowEvent(event);
}

// Gives the dialog a document manager, the document templates and a plain frame in place of the
// main window. Questions, launches and side-bar commands end up in recorders that the tests read
// afterwards.
class AmortisationDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test has a configuration under its own name, emptied first, so settings left by an
        // earlier run cannot influence it.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        DrevanDocumentServices::Reset();
        manager = new qzx::DocManager;
        templates = CreateDocumentTemplates(manager);
        mainFrame = new qzx::DocFrame(manager, "main", "frame");
        mainFrame->SetPosition(FreshFramePosition());
        // The main view asks here for its frame; the fixture's frame is handed out, so opening a
        // document creates no real main window.
        InverterViewMain::Access().getOrCreate = [this](wxDocManager*) { return mainFrame; };
        mainFrame->Bind(qzxEVT_COMMAND,
                        [this](qzxCommandEvent& event) { commands.push_back(event.GetCommand()); });
        // Only the path is kept here. The scratch folder becomes the service folder when a test
        // asks for it; the tests on the shipped edition leave the folder function alone.
        root = wxString::FromUTF8(folder.Path());
    }
    void TearDown() override
    {
        InstallServiceFolder(ServiceFolderFunction());
        // The processor is static, so one left by a failed test would still be there for the
        // documents of the next.
        DrevanDocument::SetProcessor(nullptr);
        // A modified document would ask about saving when it closes; clearing the flag first keeps
        // the teardown free of questions.
        for (wxObject* object : manager->GetDocuments())
            static_cast<wxDocument*>(object)->Modify(false);
        manager->CloseDocuments(true);
        DrevanDocumentServices::Reset();
        InverterViewMain::ResetAccess();
        // The frames let go of the manager before it is deleted below. Destroy only schedules a
        // top-level window for deletion, and the yields after the loop give that deletion the
        // chance to happen while the manager still exists.
        for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
        {
            frame->ResetDocManager();
            frame->Destroy();
        }
        for (int i = 0; i < 3; ++i)
            wxYield();
        delete manager;
        // Set returns the configuration in force until now and leaves its ownership to the caller,
        // so it is deleted here.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        // Texts and language are global too; tests that load or switch them rely on this reset.
        ClearNonBrandTexts();
        ClearBrandTexts();
        SetLanguageId("en_US");
    }

    // The scratch folder as the service folder, with custom1/choices.xml holding the choices.
    void UseScratchEdition(const std::string& choices)
    {
        InstallServiceFolder([this] { return root; });
        // The full flag creates custom1 together with help, so the choices file below already has
        // its folder.
        ASSERT_TRUE(wxFileName::Mkdir(root + "/custom1/help", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("custom1/choices.xml"), choices));
    }
    // An edition with a single choice, which the dialog preselects, so a test can press OK at
    // once. Only the file names vary; an empty one means that the choice names no such parameter
    // file.
    static std::string OneChoice(const char* file, const char* machine = "", const char* load = "")
    {
        return std::string("<Amortisation><Choices><choice load=\"L\" type=\"M\" power=\"3\" file=\"") +
               file + "\" machineparameter=\"" + machine + "\" loadparameter=\"" + load +
               "\"/></Choices></Amortisation>";
    }
    // The source is relative to the test program's folder, the target to the scratch custom1:
    // "custom1/machine-fan.xml" copied to "machine-fan.xml" ends up as custom1/machine-fan.xml
    // under root.
    bool CopyShipped(const wxString& from, const wxString& to) const
    {
        return wxCopyFile(GetExecutableDir() + "/" + from, root + "/custom1/" + to);
    }

    // Null when the id is unknown or belongs to another kind of window.
    static wxComboBox* List(wxDialog* dialog, int id)
    {
        return dynamic_cast<wxComboBox*>(dialog->FindWindow(id));
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    LaunchRecorder launches;
    testsupport::TempFolder folder;
    wxString root;
    // Owned by the fixture and deleted in TearDown, after the documents are closed and the frames
    // destroyed.
    qzx::DocManager* manager = nullptr;
    DocumentTemplates templates;
    qzx::DocFrame* mainFrame = nullptr;
    std::vector<wxString> commands;
};
} // namespace

TEST_F(AmortisationDialogTest, ShippedEditionOpensThePreparedSimulatorDocumentAndFillsTheSideBar)
{
    ASSERT_TRUE(LoadLanguageTexts("en_US", nullptr));
    // Drops whatever loading the texts reported, so that the check after the dialog sees only
    // messages from opening the document.
    messages.Take();
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    EXPECT_EQ(dialog.GetTitle(), "Amortisation calculator");
    // The lists are found by window id: 6046 holds the loads, 6047 the machines and 6048 the
    // powers. Later tests use the same numbers.
    wxComboBox* loads = List(&dialog, 6046);
    wxComboBox* machines = List(&dialog, 6047);
    wxComboBox* powers = List(&dialog, 6048);
    ASSERT_TRUE(loads && machines && powers);
    for (wxComboBox* list : {loads, machines, powers})
    {
        EXPECT_EQ(list->GetName(), "comboBox");
        EXPECT_TRUE(list->HasFlag(wxCB_READONLY));
    }
    EXPECT_EQ(Entries(loads),
              (std::vector<wxString>{"Quadratic torque (fans and pumps)", "Constant torque"}));
    EXPECT_EQ(Entries(machines), std::vector<wxString>{"Radial fan"});
    EXPECT_EQ(Entries(powers), (std::vector<wxString>{"1.50 kW", "3.00 kW", "5.50 kW"}));
    EXPECT_EQ(loads->GetSelection(), 0);
    EXPECT_EQ(powers->GetSelection(), 0);

    // A new load refills both dependent lists: 1.50 kW disappears because no conveyor choice has
    // it, and the machine selection starts again at the first entry.
    Pick(loads, 1);
    EXPECT_EQ(Entries(machines), std::vector<wxString>{"Belt conveyor"});
    EXPECT_EQ(Entries(powers), (std::vector<wxString>{"3.00 kW", "5.50 kW"}));
    EXPECT_EQ(machines->GetSelection(), 0);
    Pick(loads, 0);
    // Index 1 of the fan's powers is 3.00 kW, which leads to the file amortisation-3.inv and the
    // power of 3 checked below.
    Pick(powers, 1);

    ActOnShownDialog([](wxDialog* shown) { ClickWindow(shown->FindWindow(wxID_OK)); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // The processor must not outlast the dialog, or it would still be installed when some other
    // document is opened.
    EXPECT_EQ(DrevanDocument::GetProcessor(), nullptr);
    for (const auto& message : messages.Take())
        ADD_FAILURE() << message.message;

    InverterDocument* document = dialog.GetOpenedDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(wxFileName(document->GetFilename()).GetFullName() == "@SIMULATOR@amortisation-3.inv");
    EXPECT_TRUE(document->IsOnline());
    EXPECT_EQ(document->GetSchematicFileName(), "schematics/amortisation.xml");
    // The edition's objects with the fan's hours and the quadratic load, and the calculation run:
    // 3 kW x 6000 h, at 0.25 EUR/kWh, saving 1 - 0.7^3 of it, a drive of 120 EUR/kW + 400 EUR.
    EXPECT_DOUBLE_EQ(document->GetDouble(0x110006, "value", -1), 6000);
    EXPECT_DOUBLE_EQ(document->GetDouble(0x110005, "value", -1), 70);
    EXPECT_DOUBLE_EQ(document->GetDouble(0x110008, "value", -1), 3);
    EXPECT_NEAR(document->GetDouble(0x110001, "value", -1), 18000, 1e-6);
    // 18000 kWh x 0.25 EUR = 4500 EUR a year.
    EXPECT_NEAR(document->GetDouble(0x110002, "value", -1), 4500, 1e-6);
    // The 70 percent enter as 0.7, and 0.7^3 = 0.343, so the saving is 4500 x 0.657 = 2956.50 EUR.
    const double saving = 4500 * (1 - 0.7 * 0.7 * 0.7);
    EXPECT_NEAR(document->GetDouble(0x110003, "value", -1), saving, 1e-6);
    // 3 kW x 120 EUR + 400 EUR = 760 EUR, which the saving pays back in 760 / 2956.5, about 0.26
    // years.
    EXPECT_NEAR(document->GetDouble(0x110034, "value", -1), 760, 1e-6);
    EXPECT_NEAR(document->GetDouble(0x110004, "value", -1), 760 / saving, 1e-6);
    EXPECT_EQ(document->GetLabel(0x110004), "Payback");

    // The commands may arrive only after ShowModal has returned, so the test waits for all nine
    // before it compares them.
    ASSERT_TRUE(WaitFor([this] { return commands.size() >= 9; }));
    // The name of the side bar comes first, then the objects in their order. The ids are decimal
    // here: 1114118 is 0x110006 and 1114164 is 0x110034.
    EXPECT_EQ(commands,
              (std::vector<wxString>{"setsidebarname(AmortisationSidebar)", "add2sidebar(852059)",
                                     "add2sidebar(1114118)", "add2sidebar(1114119)", "add2sidebar(1114113)",
                                     "add2sidebar(1114114)", "add2sidebar(1114115)", "add2sidebar(1114116)",
                                     "add2sidebar(1114164)"}));
}

TEST_F(AmortisationDialogTest, MissingDriveFileShowsE1003AndKeepsTheDialogOpenWithoutAPendingHook)
{
    // Only choices.xml is written, so the drive file it names does not exist.
    UseScratchEdition(OneChoice("missing.inv"));
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    bool stayedOpen = false;
    ActOnShownDialog(
        [&](wxDialog* shown)
        {
            ClickWindow(shown->FindWindow(wxID_OK));
            // Waits for the message before looking at the dialog, so that IsModal tells the state
            // after the failed opening. The Cancel click then ends the dialog, and its return code
            // confirms that OK had not.
            WaitFor([this] { return !messages.Messages().empty(); });
            stayedOpen = shown->IsModal();
            ClickWindow(shown->FindWindow(wxID_CANCEL));
        });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(DrevanDocument::GetProcessor(), nullptr);
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "E1003 Can not open '" + root + "/custom1/missing.inv'!");
    EXPECT_TRUE(manager->GetDocuments().empty());
}

TEST_F(AmortisationDialogTest, OrdinaryParameterFileOpensUnpreparedAndLeavesNoHookPending)
{
    UseScratchEdition(OneChoice("plain.inv", "machine-fan.xml", "load-quadratic.xml"));
    // All parameter files of the choice are present, so the missing objects below follow from the
    // kind of drive file and not from a file that could not be read.
    for (const char* name : {"customparameter.xml", "machine-fan.xml", "load-quadratic.xml"})
        ASSERT_TRUE(CopyShipped(wxString("custom1/") + name, name));
    // The content is that of the simulator file; only the name lacks the @SIMULATOR@ prefix. That
    // alone makes it an ordinary document, offline and without the edition's objects and
    // schematic.
    ASSERT_TRUE(CopyShipped("files/@SIMULATOR@.inv", "plain.inv"));
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    ActOnShownDialog([](wxDialog* shown) { ClickWindow(shown->FindWindow(wxID_OK)); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(DrevanDocument::GetProcessor(), nullptr);
    InverterDocument* document = dialog.GetOpenedDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->IsOnline());
    EXPECT_FALSE(document->HasObject(0x110004));
    EXPECT_NE(document->GetSchematicFileName(), "schematics/amortisation.xml");
    EXPECT_TRUE(messages.Take().empty());
}

TEST_F(AmortisationDialogTest, MissingMachineFileShowsE1003AndOpensWithoutIt)
{
    // The prefixed name makes the document a simulator one, which gets prepared. The machine file
    // named here is deliberately not copied.
    UseScratchEdition(OneChoice("@SIMULATOR@a.inv", "machine-none.xml", "load-quadratic.xml"));
    for (const char* name : {"customparameter.xml", "load-quadratic.xml"})
        ASSERT_TRUE(CopyShipped(wxString("custom1/") + name, name));
    ASSERT_TRUE(CopyShipped("files/@SIMULATOR@.inv", "@SIMULATOR@a.inv"));
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    ActOnShownDialog([](wxDialog* shown) { ClickWindow(shown->FindWindow(wxID_OK)); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // One message and no more: unlike a missing drive file, a missing machine file does not stop
    // the opening, and the load file is still applied.
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "E1003 Can not open '" + root + "/custom1/machine-none.xml'!");
    InverterDocument* document = dialog.GetOpenedDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsOnline());
    // With the fan's machine file this value is 6000, as in the test of the shipped edition.
    EXPECT_DOUBLE_EQ(document->GetDouble(0x110006, "value", -1), 4000); // the edition's default
    EXPECT_DOUBLE_EQ(document->GetDouble(0x110005, "value", -1), 70);   // from the load file
}

TEST_F(AmortisationDialogTest, HelpOpensThePageOfTheLanguageElseTheEnglishOne)
{
    UseScratchEdition(OneChoice("a.inv"));
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    // No help page exists yet, so the button launches nothing. The drive file a.inv is missing as
    // well, which does not matter because OK is never pressed.
    Press(&dialog, wxID_HELP);
    EXPECT_TRUE(launches.urls.empty());

    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("custom1/help/amortisation.en.html"), "en"));
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("custom1/help/amortisation.de_DE.html"), "de"));
    // The page is looked up at each press, so one dialog serves both languages: de_DE has a page
    // of its own, while en_US has none under its full name and gets the one for en.
    SetLanguageId("de_DE");
    Press(&dialog, wxID_HELP);
    SetLanguageId("en_US");
    Press(&dialog, wxID_HELP);
    EXPECT_EQ(launches.urls,
              (std::vector<wxString>{"file://" + root + "/custom1/help/amortisation.de_DE.html",
                                     "file://" + root + "/custom1/help/amortisation.en.html"}));
    EXPECT_TRUE(launches.documents.empty());
}

TEST_F(AmortisationDialogTest, BrokenChoicesFileShowsE1001WithLineAndColumnAndLeavesTheListsEmpty)
{
    UseScratchEdition("<Amortisation>\n  <Choices>\n  </Choice>\n</Amortisation>\n");
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    // The file is read while the dialog is constructed, so the message is there before the dialog
    // is ever shown.
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    const wxString prefix = "E1001 Error in line 3, column ";
    EXPECT_TRUE(shown[0].message.StartsWith(prefix)) << shown[0].message;
    EXPECT_NE(shown[0].message.Find(" in XML-File '" + root + "/custom1/choices.xml':\n'"), wxNOT_FOUND)
        << shown[0].message;
    for (int id : {6046, 6047, 6048})
        EXPECT_EQ(List(&dialog, id)->GetCount(), 0u);
}

TEST_F(AmortisationDialogTest, WithoutAChoicesFileTheListsStayEmptyAndOkDoesNothing)
{
    // Installs the folder without creating custom1. Unlike a broken choices file, a missing one is
    // passed over without a message.
    InstallServiceFolder([this] { return root; });
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    EXPECT_EQ(List(&dialog, 6046)->GetCount(), 0u);
    // With empty lists there is no choice to open, so OK leaves the manager without a document.
    Press(&dialog, wxID_OK);
    EXPECT_TRUE(manager->GetDocuments().empty());
    EXPECT_TRUE(messages.Take().empty());
}

TEST_F(AmortisationDialogTest, Picture)
{
    ASSERT_TRUE(LoadLanguageTexts("en_US", nullptr));
    AmortisationDialog dialog(nullptr, wxString(), "frame");
    dialog.Move(FreshFramePosition());
    ShowOnScreen(&dialog);
    dialog.Raise();
    dialog.Update();
    wxYield();
    // On screen once its corners show the dialog's own background.
    const wxColour background = dialog.GetBackgroundColour();
    // The picture counts only when both left corners show the background, which rules out a dialog
    // drawn in part. The width is tested first, so no pixel is read from an image that is too
    // small.
    const wxImage shot = GrabWindow(&dialog,
                                    [background](const wxImage& image)
                                    {
                                        return image.GetWidth() > 10 && PixelAt(image, 2, 2) == background &&
                                               PixelAt(image, 2, image.GetHeight() - 3) == background;
                                    });
    EXPECT_EQ(Css(PixelAt(shot, 2, 2)), Css(background));
    EXPECT_TRUE(SaveShot(shot, "AmortisationDialog.png"));
    EXPECT_LE(dialog.GetMaxSize().GetWidth(), 1000);
    dialog.Hide();
    wxYield();
}

TEST_F(AmortisationDialogTest, PreparedDocumentShowsTheCalculationInItsSchematic)
{
    ASSERT_TRUE(LoadLanguageTexts("en_US", nullptr));
    messages.Take();
    InverterDocument* document = nullptr;
    {
        // The dialog is gone at the end of this block, while the document lives on in the manager;
        // the pointer stays usable until the documents are closed at the end.
        AmortisationDialog dialog(nullptr, wxString(), "frame");
        ActOnShownDialog([](wxDialog* shown) { ClickWindow(shown->FindWindow(wxID_OK)); });
        ASSERT_EQ(dialog.ShowModal(), wxID_OK);
        document = dialog.GetOpenedDocument();
    }
    ASSERT_NE(document, nullptr);
    for (int i = 0; i < 3; ++i)
        wxYield();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "amortisation", FreshFramePosition(), wxSize(300, 200));
    ShowOnScreen(frame);
    auto* panel =
        new SchematicMainPanel(wxFileName(document->GetSchematicFileName()), document, frame, "panel");
    const wxSize client(760, 460);
    // The panel is the frame's only child, so the size event stretches it over the client area.
    // The schematic is laid out to that size before the picture is taken.
    frame->SetClientSize(client);
    frame->SendSizeEvent();
    WaitFor([&] { return panel->GetPaneWindow()->GetSize() == client; });
    // Mapped again, so that the frame paints over what earlier tests left on the screen. wx leaves a
    // frame shown again this soon after its first showing unmapped: the raise maps it.
    frame->Hide();
    wxYield();
    frame->Show();
    frame->Raise();
    ShowOnScreen(frame);
    frame->Refresh();
    frame->Update();
    wxYield();
    std::set<uint32_t> shown;
    // Collected as a set, since neither the order of the items nor further items in the schematic
    // matter to the check.
    for (ControlItem* item : panel->GetItems())
        shown.insert(item->GetNativeID());
    for (uint32_t id :
         {0x20147u, 0x110001u, 0x110002u, 0x110003u, 0x110004u, 0x110006u, 0x110007u, 0x110034u})
        EXPECT_EQ(shown.count(id), 1u) << std::hex << id;
    // On screen once the green band at the top of the picture shows.
    const wxImage shot =
        GrabWindow(panel, [](const wxImage& image)
                   { return image.GetWidth() > 10 && image.GetGreen(5, 2) > image.GetRed(5, 2) + 40; });
    EXPECT_TRUE(SaveShot(shot, "AmortisationSchematic.png"));
    for (const auto& message : messages.Take())
        ADD_FAILURE() << message.message;
    // The panel's items listen to the document: the frame goes before the document closes.
    CloseTestWindow(frame);
    // The frame is deleted some time after the close. The pointer is only compared with the list
    // of top-level windows and not dereferenced, as the frame may be gone by then.
    WaitFor([frame] { return !wxTopLevelWindows.Find(frame); });
    manager->CloseDocuments(true);
}
