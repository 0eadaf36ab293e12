// A walk of every window with the keyboard, as a user gives keys: the program on the simulator demo
// at the highest access level, every window and dialog that the main window's menus, tool bar, task
// bar, cockpit and side bar reach, each walked by WindowWalker, which also edits their value fields.
// The entries are shared out between the tests of the suite, which run side by side; one share runs
// on a desktop, under a window manager that frames and places the windows.
#include "app/core/AccessLevels.h"
#include "app/docview/InverterViewMain.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessagePresenter.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/widgets/TaskBarItemGroup.h"
#include "common.wx/gui/widgets/wxGradientButton.h"
#include "device/definitions/ParameterDefinitions.h"
#include "frames/MainFrame.h"
#include "frames/SideBarPanel.h"
#include "frames/TaskBarPanel.h"
#include "items/ControlItem.h"
#include "items/schematic/SchematicMainPanel.h"
#include "service/AccessLevelDialog.h"
#include "support/SrecSamples.h"

#include "gui/ComDirectory.h"
#include "gui/DialogDriver.h"
#include "gui/LaunchRecorder.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowWalker.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/generic/stattextg.h>
#include <wx/stattext.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The tests the entries are shared out between.
constexpr int kShares = 6;
// The share that runs under a window manager, which places the dialogs: one with many kinds of
// dialog (language, transfer, access level, the cockpit's motor schematic).
constexpr int kShareOnADesktop = 5;
// The letters and digits typed; DREVAN_WALK_SEED chooses others for a walk by hand.
constexpr unsigned kSeed = 77;

unsigned Seed()
{
    const char* seed = std::getenv("DREVAN_WALK_SEED");
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : kSeed;
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

class WindowWalk : public MainFrameTestKit, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        if (GetParam() == kShareOnADesktop)
        {
            desktop.emplace();
            ASSERT_TRUE(desktop->Running()) << "openbox (scripts/setup.sh installs it) did not start";
        }
        MainFrameTestKit::SetUp();
        services.accessLevel = kMaxAccessLevel;
        previousLevelAccess = AccessLevelDialog::InstallLevelAccess(
            {[this] { return services.accessLevel; }, [this](int level) { services.accessLevel = level; }});
        previousPresenter = qzx::DialogMessagePresenter::Install();
        startLanguage = GetLanguageId();
        UseParameterFrames();
        // Ports 1 to 64 are plain files: the walk reaches no serial port of the machine.
        const std::filesystem::path portFolder = std::filesystem::path(folder) / "ports";
        std::filesystem::create_directories(portFolder);
        for (int port = 1; port <= 64; ++port)
            std::ofstream(portFolder / ("COM" + std::to_string(port)));
        ports.emplace(portFolder.string());
        // A firmware file for the firmware update.
        firmware = wxString(folder) + "/walk.rec";
        wxFile(firmware, wxFile::write).Write(wxString(testsupport::SrecFileText(1, 8)));
        // The frame where the program places it.
        InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
        { return MainFrame::GetOrCreate(docManager); };
    }

    void TearDown() override
    {
        RestoreLanguage(Frame());
        qzx::MessagePresenter::Set(previousPresenter);
        AccessLevelDialog::InstallLevelAccess(previousLevelAccess);
        MainFrameTestKit::TearDown();
        ports.reset();
        desktop.reset();
    }

    // The main window as the program starts on the demo (a copy, so that nothing the walk saves
    // reaches the shipped file), the cockpit in its middle.
    MainFrame* Start()
    {
        MainFrame* frame = MainFrameTestKit::OpenParameterFile("@SIMULATOR@.inv");
        if (frame)
            WaitFor([frame] { return frame->IsShownOnScreen(); });
        return frame;
    }

    // The language of the start again, as the language dialog brings one.
    void RestoreLanguage(MainFrame* frame)
    {
        if (GetLanguageId() == startLanguage)
            return;
        SaveLanguageId(startLanguage);
        InitLanguage(frame);
        ReloadParameterDefinitions(frame);
        if (frame && frame->GetDocument())
        {
            frame->GetDocument()->ApplyDefinitionTexts();
            frame->RebuildMainFrame(true);
        }
    }

    // Back at the start after an entry: the highest level, the language of the start, the demo
    // open, the cockpit in the middle.
    MainFrame* BackToStart()
    {
        MainFrame* frame = Frame();
        RestoreLanguage(frame);
        if (services.accessLevel != kMaxAccessLevel)
        {
            services.accessLevel = kMaxAccessLevel;
            if (frame)
                frame->RebuildMainFrame(true);
        }
        if (!frame || !frame->GetDocument())
            frame = Start();
        if (frame && !dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel()))
            Send(frame, "cockpit()");
        return frame;
    }

    // Runs the action; a centre panel it brings is walked.
    void WithCentrePanel(WindowWalker& walker, const std::string& path, const std::function<void()>& action)
    {
        MainFrame* frame = Frame();
        // A new panel may come where the old one was in memory.
        const wxWeakRef<wxWindow> before(frame ? frame->GetCentrePanel() : nullptr);
        action();
        // The task bar posts its commands.
        for (int i = 0; i < 3; ++i)
            wxYield();
        frame = Frame();
        MainPanel* after = frame ? frame->GetCentrePanel() : nullptr;
        if (after && (!before || after != before.get()))
            walker.WalkControls(after->GetPaneWindow(),
                                path + " > centre " + Utf8(after->GetClassInfo()->GetClassName()));
    }

    // What the main window offers: its menus and tools, the task bar's headers and entries, the
    // cockpit's clickable items and the side bar's error list.
    std::vector<WindowWalker::Entry> EntriesOf(MainFrame* frame, WindowWalker& walker)
    {
        const auto find = []() -> wxFrame* { return Frame(); };
        std::vector<WindowWalker::Entry> entries = {
            {"Main window", [&walker] { walker.WalkControls(Frame(), "Main window"); }, {}}};
        for (WindowWalker::Entry& entry : walker.TogglesOf(find, "Main window"))
            entries.push_back(std::move(entry));
        for (WindowWalker::Entry& entry : WindowWalker::EntriesOf(find, "Main window"))
            entries.push_back({entry.path,
                               [this, &walker, entry] { WithCentrePanel(walker, entry.path, entry.trigger); },
                               entry.offered});
        if (auto* taskBar = dynamic_cast<TaskBarPanel*>(frame->GetTaskBar()))
            for (wxWindow* child : taskBar->GetChildren())
                if (auto* bar = dynamic_cast<qzx::TaskBar*>(child))
                    for (size_t g = 0; g < bar->GetGroups().size(); ++g)
                    {
                        qzx::TaskBarItemGroup* group = bar->GetGroups()[g];
                        const std::string header = "Task bar > " + Utf8(group->GetHeader()->GetLabel());
                        entries.push_back({header,
                                           [this, &walker, header, g]
                                           { WithCentrePanel(walker, header, [g] { ClickHeader(g); }); },
                                           {}});
                        for (size_t i = 0; i < group->GetItemCount(); ++i)
                        {
                            const std::string path =
                                header + " > " + Utf8(group->GetItemLabel(i)->GetLabel());
                            entries.push_back(
                                {path,
                                 [this, &walker, path, g, i]
                                 { WithCentrePanel(walker, path, [g, i] { ClickEntry(g, i); }); },
                                 {}});
                        }
                    }
        if (auto* cockpit = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel()))
            for (size_t i = 0; i < cockpit->GetItems().size(); ++i)
            {
                const wxString command = cockpit->GetItems()[i]->GetProperties().GetAsString("command");
                if (command.empty())
                    continue;
                const std::string path = "Cockpit > " + Utf8(command);
                entries.push_back({path,
                                   [this, &walker, path, i]
                                   {
                                       WithCentrePanel(walker, path,
                                                       [i]
                                                       {
                                                           if (auto* cockpit = Cockpit())
                                                               WindowWalker::Click(cockpit->GetItems()[i]);
                                                       });
                                   },
                                   {}});
            }
        if (auto* sideBar = dynamic_cast<SideBarPanel*>(frame->GetSideBar());
            sideBar && sideBar->GetErrorItem())
            entries.push_back({"My Controls > error list, double-click",
                               []
                               {
                                   if (wxWindow* count = ErrorCountText())
                                       WindowWalker::Click(count, 2);
                               },
                               {}});
        return entries;
    }

    static MainFrame* Frame()
    {
        const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
        return frames.empty() ? nullptr : frames.front();
    }
    static SchematicMainPanel* Cockpit()
    {
        MainFrame* frame = Frame();
        return frame ? dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel()) : nullptr;
    }
    static SideBarPanel* SideBar()
    {
        MainFrame* frame = Frame();
        return frame ? dynamic_cast<SideBarPanel*>(frame->GetSideBar()) : nullptr;
    }
    // "Number of errors: 0" in My Controls.
    static wxWindow* ErrorCountText()
    {
        SideBarPanel* sideBar = SideBar();
        if (!sideBar || !sideBar->GetErrorItem())
            return nullptr;
        for (wxWindow* child : sideBar->GetErrorItem()->GetChildren())
            if (dynamic_cast<wxStaticText*>(child))
                return child;
        return nullptr;
    }
    static qzx::TaskBarItemGroup* Group(size_t g)
    {
        MainFrame* frame = Frame();
        auto* taskBar = frame ? dynamic_cast<TaskBarPanel*>(frame->GetTaskBar()) : nullptr;
        if (taskBar)
            for (wxWindow* child : taskBar->GetChildren())
                if (auto* bar = dynamic_cast<qzx::TaskBar*>(child); bar && g < bar->GetGroups().size())
                    return bar->GetGroups()[g];
        return nullptr;
    }
    // A click on the group's header.
    static void ClickHeader(size_t g)
    {
        if (qzx::TaskBarItemGroup* group = Group(g))
        {
            wxWindow* header = group->GetHeader();
            wxCommandEvent click(wxEVT_BUTTON, header->GetId());
            click.SetEventObject(header);
            header->GetEventHandler()->ProcessEvent(click);
        }
    }
    // The group opened, then a click on its entry.
    static void ClickEntry(size_t g, size_t i)
    {
        qzx::TaskBarItemGroup* group = Group(g);
        if (!group)
            return;
        if (!group->GetItemLabel(i)->IsShownOnScreen())
            ClickHeader(g);
        group = Group(g);
        if (!group || i >= group->GetItemCount())
            return;
        SendClick(group->GetItemLabel(i));
    }

    std::optional<testsupport::WindowManagerProcess> desktop;
    LaunchRecorder launches;
    std::optional<ComDirectory> ports;
    wxString startLanguage;
    wxString firmware;
    AccessLevelDialog::LevelAccess previousLevelAccess;
    qzx::MessagePresenter* previousPresenter = nullptr;
};
} // namespace

TEST_P(WindowWalk, EveryWindowTakesKeysAtEverySize)
{
    WindowWalker walker(Seed());
    walker.SetSampleFiles({firmware});
    walker.SetHome([](wxWindow* window) { return dynamic_cast<MainFrame*>(window) != nullptr; });
    MainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    const std::vector<WindowWalker::Entry> entries = EntriesOf(frame, walker);
    // DREVAN_WALK_ONLY: only the entries whose path holds the text, for a walk by hand.
    const char* only = std::getenv("DREVAN_WALK_ONLY");
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (static_cast<int>(i % kShares) != GetParam() && !only)
            continue;
        if (only && entries[i].path.find(only) == std::string::npos)
            continue;
        ASSERT_NE(BackToStart(), nullptr);
        walker.Walk(entries[i]);
    }
    BackToStart();
    for (const std::string& path : walker.Unreached())
        ADD_FAILURE() << "not reached: " << path;
}

INSTANTIATE_TEST_SUITE_P(Program, WindowWalk, testing::Range(0, kShares));
