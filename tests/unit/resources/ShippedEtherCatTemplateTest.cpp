/*
 * Reads the shipped EtherCAT template twice, as raw bytes and as parsed XML. The parsed tree shows
 * that each marker sits once under its parent in the device; the raw lines show that it opens an
 * indented line of its own.
 */
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/system/FileUtilities.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

// The template of the EtherCAT export, beside the program: plain ASCII, a well-formed description,
// and one indented line with each marker, the two markers on lines of their own.
TEST(ShippedEtherCatTemplate, IsAnAsciiDescriptionWithOneIndentedLinePerMarker)
{
    const wxString path = GetResourceFilePath("EtherCatTemplate.xml");
    const std::string bytes = testsupport::ReadFileBytes(path.utf8_string());
    ASSERT_FALSE(bytes.empty()) << path;
    // Taken as unsigned so that a bad byte such as 0xE9 is reported as 233 and not as a negative
    // number.
    for (unsigned char c : bytes)
        ASSERT_TRUE(c < 0x80 && (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')) << int(c);

    XMLResults results;
    const XMLNode root = XMLNode::ParseFile(path, "EtherCATInfo", &results);
    ASSERT_FALSE(root.IsEmpty()) << results.error << " at " << results.line << ":" << results.column;
    const XMLNode device =
        root.GetChildNodeByName("Descriptions").GetChildNodeByName("Devices").GetChildNodeByName("Device");
    ASSERT_FALSE(device.IsEmpty());
    EXPECT_EQ(device.GetChildNodeByName("TxPdo").GetChildNodeCountByName("QzxInputEntry"), 1);
    EXPECT_EQ(device.GetChildNodeByName("RxPdo").GetChildNodeCountByName("QzxOutputEntry"), 1);

    int inputLines = 0;
    int outputLines = 0;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t input = line.find("<QzxInputEntry");
        const size_t output = line.find("<QzxOutputEntry");
        if (input == std::string::npos && output == std::string::npos)
            continue;
        EXPECT_TRUE(input == std::string::npos || output == std::string::npos) << line;
        // npos is the largest size_t, so the smaller value is the position of the marker that was
        // found. It has to be above 0 and also the first character that is no blank or tab, which
        // means the line is indented and nothing else precedes the marker.
        const size_t at = std::min(input, output);
        EXPECT_GT(at, 0u) << line;
        EXPECT_EQ(line.find_first_not_of(" \t"), at) << line;
        ++(input != std::string::npos ? inputLines : outputLines);
    }
    EXPECT_EQ(inputLines, 1);
    EXPECT_EQ(outputLines, 1);
}
