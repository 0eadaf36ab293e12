/*
 * Checks that each shipped language file is found under en_US and is little-endian UTF-16 with a
 * byte order mark, CR LF line ends and at least two lines.
 */
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/LanguageFiles.h"

#include "support/FileBytes.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::ReadFileBytes;

// The build puts the English language files beside the program; their completeness is checked by
// the test ShippedLanguageFiles.CompleteAndEnglish (tools/LanguageTemplate.cpp).
TEST(ShippedLanguageFiles, AreEnglishUtf16FilesInTheResourcesFolder)
{
    for (const char* name : {"text.csv", "brand.csv"})
    {
        const wxString path = GetResourceFilePath(wxString("drevan.") + name);
        EXPECT_EQ(FindLanguage("en_US", name, false), "english (united states)|en_us|3|" + path);

        const std::string bytes = ReadFileBytes(path.utf8_string());
        ASSERT_GT(bytes.size(), 2u) << path;
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << path;
        ASSERT_EQ(bytes.size() % 2, 0u) << path;
        size_t lines = 0;
        for (size_t i = 2; i < bytes.size(); i += 2)
        {
            // Whole 16-bit units are compared, as the byte 0x0A also occurs in other characters:
            // U+010A is 0A 01. The mark takes the first two bytes, so looking one unit back is in
            // range from i = 2 on.
            if (bytes[i] == '\n' && bytes[i + 1] == 0)
            {
                ++lines;
                EXPECT_TRUE(bytes[i - 2] == '\r' && bytes[i - 1] == 0) << path << " unit " << i / 2;
            }
        }
        EXPECT_GT(lines, 1u) << path;
    }
}
