// The ways into the drive, each used by a document whose drive was replaced on the port (by its
// identical spare with another serial, or by a drive with another fieldbus module): while the
// document still takes the port for its own (the link lost, another drive on the port, the document
// not yet told), and once it is the offline copy of its drive. Nothing reaches the other drive: its
// records stay as they were and it receives no write but the logins of the sessions that check it.
#include "app/document/ControlWarning.h"
#include "app/document/InverterDocument.h"
#include "device/records/NativeID.h"
#include "device/records/ParameterRecord.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "service/ProfinetNameDialog.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/DriveReplacementKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kDecelTime = 0x20004;
constexpr int kWriteMMIData = 6;
constexpr long kOtherDriveMessage = 48; // E226

enum class Situation
{
    kReplacedUnnoticed, // the link lost, another drive on the port, the document not yet told
    kOfflineCopy,       // the document left the port to the other drive
};

// What a way into the drive works with.
struct WayKit
{
    MainFrame* frame;
    InverterDocument& document;
    wxEvtHandler& requester;
    wxString file;                           // a parameter file the test may write
    std::function<void(uint32_t kind)> edit; // edits a few objects of the kind without writing them
};

void SendMenu(MainFrame* frame, int id, int checked = 0)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetInt(checked);
    frame->GetEventHandler()->ProcessEvent(command);
}

// Runs a write or download that takes the document's port; an offline copy has none and asks which
// port the user means, which is cancelled here.
void AsksForAPortOffline(const WayKit& kit, const std::function<void()>& write)
{
    if (!kit.document.IsOfflineCopy())
        return write();
    ModalAnswers::Get().Reset();
    ModalAnswers::Get().ExpectAnswer(ModalAnswers::OfClass<qzx::SelectComPortDialog>(), wxID_CANCEL);
    write();
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u) << "no port was asked for";
}

// A way into the drive: what the window that offers it asks of the document.
struct WayIn
{
    std::string name;
    // Before the drive goes: what the way needs of the document.
    std::function<void(const WayKit&)> prepare;
    std::function<void(const WayKit&)> use;
};

const WayIn kWaysIn[] = {
    {"a value written from a control item", [](const WayKit& kit) { kit.document.SetAutoWrite(true); },
     [](const WayKit& kit)
     {
         kit.document.SetValue(kDecelTime, "value",
                               wxVariant(kit.document.GetDouble(kDecelTime, "value", 0) + 0.5), true,
                               &kit.requester, 1);
     }},
    {"automatic writing switched on",
     [](const WayKit& kit)
     {
         kit.document.SetAutoWrite(false);
         ASSERT_EQ(0, kit.document.SetValue(kDecelTime, "value",
                                            wxVariant(kit.document.GetDouble(kDecelTime, "value", 0) + 0.5),
                                            true, nullptr, -1));
     },
     [](const WayKit& kit)
     {
         // The Device menu's item, checked as a click checks it; an offline copy has none.
         wxMenuItem* item = kit.frame->GetMenuBar()->FindItem(MainFrameIds::ID_AUTO_WRITE);
         if (!item)
             return;
         item->Check(true);
         SendMenu(kit.frame, MainFrameIds::ID_AUTO_WRITE, 1);
     }},
    {"write values", [](const WayKit& kit) { kit.edit(IDKind::kParameter); },
     [](const WayKit& kit)
     { AsksForAPortOffline(kit, [&kit] { SendMenu(kit.frame, MainFrameIds::ID_WRITE_VALUES); }); }},
    {"write MMI data", [](const WayKit& kit) { kit.edit(IDKind::kMMI); },
     [](const WayKit& kit) { kit.document.WriteToDevice(kit.frame, kWriteMMIData); }},
    {"language texts",
     {},
     [](const WayKit& kit)
     {
         AsksForAPortOffline(
             kit, [&kit] { kit.frame->DownloadLanguageTexts("de_DE", "Deutsch (Deutschland)", wxString()); });
     }},
    {"file download", [](const WayKit& kit) { ASSERT_TRUE(kit.document.SaveParameterFile(kit.file)); },
     [](const WayKit& kit)
     { AsksForAPortOffline(kit, [&kit] { kit.frame->DownloadFile(kit.file, wxString()); }); }},
    {"factory settings",
     {},
     [](const WayKit& kit) { SendMenu(kit.frame, MainFrameIds::ID_FACTORY_SETTINGS); }},
    {"manual control of the setpoint",
     {},
     [](const WayKit& kit)
     {
         kit.document.SetValue(kit.document.GetSetpointObjectId(), "manual override", wxVariant(true), true,
                               &kit.requester, 1);
     }},
    {"an oscilloscope recording",
     {},
     [](const WayKit& kit)
     {
         if (kit.document.GetScope(4, 1000))
             kit.document.ControlOscilloscope(1, 2000, 50, false, false, false);
     }},
    {"the PROFINET name",
     [](const WayKit& kit)
     {
         // Read first, as the dialog does when it opens.
         ASSERT_TRUE(kit.document.RequestValue(ProfinetNameDialog::kNameId));
         ASSERT_TRUE(WaitFor([&kit] { return kit.document.HasObject(ProfinetNameDialog::kNameId); }));
     },
     [](const WayKit& kit)
     {
         kit.document.SetValue(ProfinetNameDialog::kNameId, "value", wxVariant("drive-1"), true,
                               &kit.requester, 1);
     }},
    {"the start of self-commissioning",
     {},
     [](const WayKit& kit) { kit.document.StartSelfCommissioning(&kit.requester); }},
};

struct WayInCase
{
    std::string way;
    Replacement replacement;
    Situation situation;
};

std::string NameOf(const WayInCase& c)
{
    std::string name = c.way + " into " + ReplacementName(c.replacement) +
                       (c.situation == Situation::kReplacedUnnoticed ? " before the document knows"
                                                                     : " by the offline copy");
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void PrintTo(const WayInCase& c, std::ostream* out)
{
    *out << NameOf(c);
}

std::vector<WayInCase> AllCases()
{
    std::vector<WayInCase> cases;
    for (const WayIn& way : kWaysIn)
        for (Replacement replacement : {Replacement::kAnotherSerial, Replacement::kAnotherModule})
            for (Situation situation : {Situation::kReplacedUnnoticed, Situation::kOfflineCopy})
                cases.push_back({way.name, replacement, situation});
    return cases;
}

class WaysIntoAnotherDriveTest : public DriveReplacementKit, public testing::WithParamInterface<WayInCase>
{
protected:
    void SetUp() override
    {
        DriveReplacementKit::SetUp();
        previousWarning = InstallControlWarning([](wxWindow*) { return kControlWarningAccepted; });
    }
    void TearDown() override
    {
        InstallControlWarning(previousWarning);
        DriveReplacementKit::TearDown();
    }

    ControlWarningFunction previousWarning;
};
} // namespace

TEST_P(WaysIntoAnotherDriveTest, NothingOfTheDocumentReachesTheDriveThatReplacedItsOwn)
{
    const WayInCase& param = GetParam();
    const WayIn& way = *std::find_if(std::begin(kWaysIn), std::end(kWaysIn),
                                     [&param](const WayIn& w) { return w.name == param.way; });
    // The boxes go on as far as they let the way go: questions are agreed to, the first box about
    // the lost link is answered Retry.
    int retries = 0;
    qzx::MessageRecorder messages(
        [&retries](const qzx::MessageRequest& request) -> int
        {
            if ((request.style & MSG_RETRY) != 0)
                return ++retries > 1 ? wxID_ABORT : wxID_RETRY;
            return (request.style & MSG_YES) != 0 ? wxID_YES : wxID_OK;
        });
    StartDrive(first);
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = ReadyDocument(frame);
    ASSERT_NE(document, nullptr);
    // The answers the requests of the ways in get, as message codes.
    wxEvtHandler requester;
    std::vector<long> answers;
    requester.Bind(wxEVT_COMMAND_ENTER,
                   [&answers](wxCommandEvent& event) { answers.push_back(event.GetExtraLong()); });
    const WayKit kit{frame, *document, requester, wxString::FromUTF8(folder + "/written.inv"),
                     [document](uint32_t kind) { Edit(*document, kind, 3); }};
    if (way.prepare)
        way.prepare(kit);
    auto* lamp = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar());
    ASSERT_NE(lamp, nullptr);
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    // The other drive's read, and what the ways in show, run by themselves.
    for (int i = 0; i < 3; ++i)
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });

    // The drive goes; another one takes its place.
    EndDrive();
    ASSERT_TRUE(WaitFor([lamp] { return lamp->GetState() == qzx::StatusBar::kStateDisconnected; }));
    const DriveContent& other = Replacing(param.replacement);
    StartDrive(other);
    if (param.situation == Situation::kReplacedUnnoticed)
    {
        ASSERT_FALSE(document->IsOfflineCopy());
        way.use(kit);
    }
    MainFrame* opened = nullptr;
    const bool told =
        WaitFor([&] { return (opened = OpenedFrame(frames)) != nullptr && ReadyDocument(opened); });
    EXPECT_TRUE(told) << "the other drive has no window of its own";
    if (told && param.situation == Situation::kOfflineCopy)
    {
        ASSERT_TRUE(document->IsOfflineCopy());
        way.use(kit);
        // The other drive's window goes on asking it for its state meanwhile.
        const size_t seen = drive->Peer().Requests().size();
        ASSERT_TRUE(WaitFor([&] { return drive->Peer().Requests().size() >= seen + 2; }));
    }

    EXPECT_TRUE(Content() == other);
    EXPECT_EQ(WritesIntoTheDrive(), std::vector<std::string>());
    if (!told)
        return;
    EXPECT_EQ(frame->GetDocument(), document);
    EXPECT_TRUE(document->IsOfflineCopy());
    EXPECT_FALSE(document->IsOnline());
    EXPECT_FALSE(document->HasComThread());
    EXPECT_EQ(opened->GetDocument()->GetDouble(kDecelTime, "value", 0),
              other.parameters.at(4).GetFloat(ParameterRecord::kValue));
    // A request that met the other drive is answered so, and its message names the port, also
    // once the document left it.
    if (param.way == "a value written from a control item" &&
        param.situation == Situation::kReplacedUnnoticed)
    {
        EXPECT_NE(std::find(answers.begin(), answers.end(), kOtherDriveMessage), answers.end());
    }
    for (long code : answers)
        if (code == kOtherDriveMessage)
        {
            EXPECT_EQ(document->GetErrorText(kDecelTime, static_cast<int>(code)),
                      "E226 Parameter " + document->GetString(kDecelTime, "drevan_id", "?") + " " +
                          document->GetString(kDecelTime, "label", "?") +
                          ": Another drive answers on port 'COM7'!");
        }
    document->MarkSaved();
}

INSTANTIATE_TEST_SUITE_P(WaysIn, WaysIntoAnotherDriveTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<WayInCase>& info) { return NameOf(info.param); });
