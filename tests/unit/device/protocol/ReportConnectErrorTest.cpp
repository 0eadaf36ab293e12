/*
 * Checks the text reported for each connect result, with the port name filled in, and that nothing
 * goes to the user-facing `shown` list.
 */
#include "device/protocol/ReportConnectError.h"

#include "support/RecordingDeviceServices.h"

#include <gtest/gtest.h>

TEST(ReportConnectErrorTest, ExactTextsPerResult)
{
    testsupport::RecordingDeviceServices services;
    // Six results give five texts, since 0 is silent; 35 has no text of its own.
    for (int result : {0, 2, 3, 7, 30, 35})
        ReportConnectError(result, "COM3", nullptr);
    EXPECT_EQ(services.reported,
              (std::vector<wxString>{"E102 Cannot open serial port 'COM3'!", "E105 Not online 'COM3'!",
                                     "E103 No answer received at serial port 'COM3'!",
                                     "E104 Address not accessible 'COM3'!",
                                     "E109 Unknown error 35 at serial port 'COM3'!"}));
    EXPECT_TRUE(services.shown.empty());
}
