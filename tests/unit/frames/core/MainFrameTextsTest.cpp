/*
 * Checks the default wording of menu, button and question texts once Link() has run, including the
 * & that marks a mnemonic and the order in which Format2 fills in the two firmware versions.
 */
#include "frames/core/MainFrameTexts.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(MainFrameTexts, DefaultsWithMnemonicsAndPlaceholders)
{
    using namespace MainFrameTexts;
    Link();
    EXPECT_EQ(MenuWindow.GetText(), "&Window");
    EXPECT_EQ(MenuFirmwareUpdate.GetText(), "Firmware &Update");
    EXPECT_EQ(ButtonResetFactorySettings.GetText(), "Reset Factory Settings");
    EXPECT_EQ(CmdFirmwareQuestion.Format2("03.05", "03.04"),
              "Firmware in device ('03.05') is newer than firmware file ('03.04')!\n"
              "Are you sure you want to overwrite the firmware?");
    EXPECT_EQ(FactorySettings.GetText(),
              "You really want the device to factory settings? \nAll settings will be deleted!");
}
