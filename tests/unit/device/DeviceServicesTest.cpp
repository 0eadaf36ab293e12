/*
 * Checks that the default services look for developer files beside the executable, and that a
 * RecordingDeviceServices object takes the place of the default for as long as it lives.
 */
#include "device/DeviceServices.h"

#include "support/RecordingDeviceServices.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

TEST(DeviceServicesTest, DefaultFindsDeveloperBesideTheExecutableAndTestsCanReplaceIt)
{
    wxFileName expected(wxStandardPaths::Get().GetExecutablePath());
    expected.AppendDir("developer");
    expected.SetFullName("tools.csv");
    EXPECT_EQ(DeviceServices::Get().GetDeveloperFilePath("tools.csv"), expected.GetFullPath());
    EXPECT_EQ(DeviceServices::Get().GetAccessLevel(), 2);
    {
        testsupport::RecordingDeviceServices services;
        services.accessLevel = 4;
        EXPECT_EQ(DeviceServices::Get().GetAccessLevel(), 4);
        DeviceServices::Get().ReportError("E1", nullptr);
        EXPECT_EQ(services.reported, std::vector<wxString>{"E1"});
    }
    // Leaving the block destroyed the replacement, which brings the default level 2 back.
    EXPECT_EQ(DeviceServices::Get().GetAccessLevel(), 2);
}
