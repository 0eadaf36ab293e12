#pragma once
// The windows that show a parameter grid, for the tests that walk each of them: the Parameter window,
// the Parameter and MMI Administration, the main window's parameter page and the list of differing
// values asked before a save.
#include "app/document/InverterDocument.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowManagerProcess.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace gridwindows
{
constexpr uint32_t kAccelTimeId = 0x20003;
// An MMI entry, which the simulator demo lacks (paramtest::AddMmiEntry), for the MMI Administration.
constexpr uint32_t kContrastId = 0xE0001;

enum class Window
{
    kParameters,
    kParameterAdministration,
    kMmiAdministration,
    kParameterPage,
    kDifferentValues
};

// The main window's menu command that opens the window, for those that are frames of their own.
inline int FrameCommand(Window window)
{
    switch (window)
    {
    case Window::kParameterAdministration:
        return MainFrameIds::ID_PARAMETER_ADMIN;
    case Window::kMmiAdministration:
        return MainFrameIds::ID_MMI_ADMIN;
    default:
        return MainFrameIds::ID_PARAMETERS;
    }
}

// The simulator demo at the developer's level, with the MMI entry, and the windows that open a grid
// as in the program.
class GridWindowsTestKit : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        services.accessLevel = 5;
        UseParameterFrames();
        frame = OpenDrive();
        ASSERT_NE(frame, nullptr);
        document = frame->GetDocument();
        paramtest::AddMmiEntry(*document, kContrastId);
    }

    // The main frame of the drive the windows show: the simulator demo unless a test connects another.
    virtual MainFrame* OpenDrive() { return OpenSimulator(); }

    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
};

// The same on a desktop with a window manager, the simulator connected.
class DesktopGridWindowsTestKit : public GridWindowsTestKit
{
protected:
    void SetUp() override
    {
        desktop = std::make_unique<testsupport::WindowManagerProcess>();
        ASSERT_TRUE(desktop->Running()) << "openbox (scripts/setup.sh installs it) did not start";
        GridWindowsTestKit::SetUp();
        ASSERT_TRUE(WaitFor([this] { return document->IsConnected(); }));
    }

    void TearDown() override
    {
        GridWindowsTestKit::TearDown();
        desktop.reset();
    }

    std::unique_ptr<testsupport::WindowManagerProcess> desktop;
};
} // namespace gridwindows
