/*
 * Checks how the comma-separated file version becomes the displayed version and build texts, and
 * that the program's own version matches the constants of the build.
 */
#include "common.wx/base/system/ProgramVersion.h"

#include "DrevanVersion.h"

#include <gtest/gtest.h>

TEST(ProgramVersion, TextsFromTheFileVersion)
{
    // The third number gives the suffix: 1 to 26 are the letters a to z, and full hundreds put a
    // Greek letter first. So 105 is alpha and 5, 250 is beta and 50, 326 is z, while 0 and 27 add
    // nothing. Version and build are parsed apart: "2, x, 1, 7" still yields build 7.
    const struct
    {
        const char* value;
        const char* version; // UTF-8
        const char* build;
    } cases[] = {
        {"2, 3, 105, 1234",
         "2.03\xCE\xB1"
         "5",
         "1234"},
        {"2, 3, 1, 7", "2.03a", "7"},
        {"2, 3, 0, 7", "2.03", "7"},
        {"2, 3, 326, 7", "2.03z", "7"},
        {"2, 3, 26, 7", "2.03z", "7"},
        {"2, 3, 27, 7", "2.03", "7"},
        {"2, 3, 250, 7",
         "2.03\xCE\xB2"
         "50",
         "7"},
        {"1,5,0,0", "1.05", "0"},
        {"2.3.1.7",
         "Version nicht verf\xC3\xBC"
         "gbar!",
         "Buildnummer nicht verf\xC3\xBC"
         "gbar!"},
        {"",
         "Version nicht verf\xC3\xBC"
         "gbar!",
         "Buildnummer nicht verf\xC3\xBC"
         "gbar!"},
        {"2, x, 1, 7",
         "Version nicht verf\xC3\xBC"
         "gbar!",
         "7"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FormatVersionText(c.value), wxString::FromUTF8(c.version)) << c.value;
        EXPECT_EQ(FormatBuildNumberText(c.value), wxString::FromUTF8(c.build)) << c.value;
    }
}

TEST(ProgramVersion, TheProgramsVersionComesFromTheBuild)
{
    EXPECT_EQ(GetVersionString("FileVersion"), DREVAN_VERSION_TEXT);
    // An entry the version data lacks gives the same text as an unreadable version.
    EXPECT_EQ(GetVersionString("Comments"), wxString::FromUTF8("Version nicht verfügbar!"));
    EXPECT_EQ(GetVersionText(), FormatVersionText(DREVAN_VERSION_TEXT));
    EXPECT_EQ(GetBuildNumberText(), wxString::Format("%d", DREVAN_VERSION_BUILD));
}
