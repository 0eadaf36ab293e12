// Windows the user opens, and the main frame a new start restores, lie inside the work area of the
// display, also when a stored placement or the cascade of a second main frame would take them
// below its lower edge.
#include "app/docview/InverterViewMain.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ActualValuesFrame.h"
#include "scope/OscilloscopeFrameOffline.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ProgramWindow.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <unistd.h>

#include <functional>
#include <string>

namespace
{
class WindowsInTheWorkAreaTest;

struct WorkAreaCase
{
    const char* test;
    // The placement a window stored at an earlier run: its configuration group and rectangle.
    const char* group;
    wxRect stored;
    // Opens the window as the user does.
    std::function<wxTopLevelWindow*(WindowsInTheWorkAreaTest&)> open;
};

class WindowsInTheWorkAreaTest : public MainFrameTestKit, public testing::WithParamInterface<WorkAreaCase>
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        // Main frames come and cascade as in the program.
        InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
        { return MainFrame::GetOrCreate(docManager); };
    }

public:
    using MainFrameTestKit::manager;
    using MainFrameTestKit::Open;
    using MainFrameTestKit::OpenParameterFile;
    using MainFrameTestKit::OpenSimulator;

    // The command of the main frame (a Selection entry or a tool) and the window it opens.
    static wxTopLevelWindow* Command(MainFrame* frame, int id, wxClassInfo* kind)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsKindOf(kind) && !window->IsBeingDeleted())
                return static_cast<wxTopLevelWindow*>(window);
        return nullptr;
    }
    // The simulator's recording, none yet, saved as a scope file.
    wxString SaveScopeFile()
    {
        MainFrame* frame = OpenSimulator();
        const wxString path = wxString(folder) + "/recording.invscope";
        return frame && frame->GetDocument()->SaveScopeFile(path) ? path : wxString();
    }
};

const WorkAreaCase kCases[] = {
    {"ARestartRestoresTheMainFrame", "/LastRun/WndMainFrame", wxRect(0, 129, 1280, 930),
     [](WindowsInTheWorkAreaTest& test) -> wxTopLevelWindow*
     {
         MainFrame* frame = MainFrame::GetOrCreate(test.manager);
         frame->Show();
         return frame;
     }},
    {"FileOpenOfASecondFile", "/LastRun/WndMainFrame", wxRect(0, 64, 1280, 960),
     [](WindowsInTheWorkAreaTest& test) -> wxTopLevelWindow*
     { return test.OpenParameterFile("first.inv") ? test.OpenParameterFile("second.inv") : nullptr; }},
    {"FileOpenOfAScopeFile", "/LastRun/WndMainFrame", wxRect(0, 64, 1280, 960),
     [](WindowsInTheWorkAreaTest& test) -> wxTopLevelWindow*
     {
         const wxString scope = test.SaveScopeFile();
         return scope.empty() ? nullptr : test.Open(scope);
     }},
    {"TheOscilloscopeOfAScopeFile", "/LastRun/WndOscilloscopeFrameOffline", wxRect(0, 300, 1132, 755),
     [](WindowsInTheWorkAreaTest& test) -> wxTopLevelWindow*
     {
         const wxString scope = test.SaveScopeFile();
         MainFrame* frame = scope.empty() ? nullptr : test.Open(scope);
         return frame ? WindowsInTheWorkAreaTest::Command(frame, MainFrameIds::ID_OSCILLOSCOPE,
                                                          wxCLASSINFO(OscilloscopeFrameOffline))
                      : nullptr;
     }},
    {"SelectionActualValues", "/LastRun/WndActualValuesFrame", wxRect(0, 395, 400, 250),
     [](WindowsInTheWorkAreaTest& test) -> wxTopLevelWindow*
     {
         MainFrame* frame = test.OpenSimulator();
         return frame ? WindowsInTheWorkAreaTest::Command(frame, MainFrameIds::ID_ACTUAL_VALUES,
                                                          wxCLASSINFO(ActualValuesFrame))
                      : nullptr;
     }},
};
} // namespace

TEST_P(WindowsInTheWorkAreaTest, TheWindowLiesInsideTheWorkArea)
{
    const WorkAreaCase& row = GetParam();
    wxConfigBase* config = qzx::GetAppConfig();
    config->SetPath(row.group);
    config->Write("XPosition", long(row.stored.x));
    config->Write("YPosition", long(row.stored.y));
    config->Write("Width", long(row.stored.width));
    config->Write("Height", long(row.stored.height));
    config->Write("State", "normal");

    wxTopLevelWindow* window = row.open(*this);
    ASSERT_NE(window, nullptr);
    // Where the screen shows it, once it holds still there.
    testsupport::ProgramWindow shown(getpid());
    wxRect rect;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            rect = shown.Find(window->GetTitle().utf8_string()) ? shown.ClientRect() : wxRect();
            return window->IsShownOnScreen() && rect == window->GetScreenRect();
        }));
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(area.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                     << " reaches beyond " << area.width << "x" << area.height;
}

INSTANTIATE_TEST_SUITE_P(WindowsInTheWorkArea, WindowsInTheWorkAreaTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WorkAreaCase>& info)
                         { return std::string(info.param.test); });
