/*
 * Checks FindMissingDemoObjects against the demo list in the files folder. The complete list must
 * give no findings; then one piece at a time is removed or changed, and the finding must name it.
 * ReadShippedDemo loads a fresh list for each check, and Mentions searches the findings for a part
 * of their text.
 */
#include "app/core/startup/SimulatorDemoCheck.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The shipped readable demo list.
void ReadShippedDemo(qzx::ParameterObjectVector& objects)
{
    // The path is relative to the test data folder. If an ASSERT here fails, only this helper
    // returns and the caller goes on with what was read so far.
    const XMLNode root =
        XMLNode::ParseFile(testsupport::TestDataDir() + "/../../files/simulator-demo.xml", "Device");
    ASSERT_FALSE(root.IsEmpty());
    ASSERT_TRUE(qzx::ReadParameterObjectVectorXML(root, objects));
}

// A part of a line is enough, so the tests do not fix the full wording of a finding.
bool Mentions(const std::vector<wxString>& lines, const wxString& text)
{
    for (const wxString& line : lines)
        if (line.Contains(text))
            return true;
    return false;
}
} // namespace

TEST(SimulatorDemoCheck, ShippedDemoHoldsEverythingTheSimulatorNeeds)
{
    qzx::ParameterObjectVector objects;
    ReadShippedDemo(objects);
    EXPECT_EQ(std::vector<wxString>{}, FindMissingDemoObjects(objects));
    // Reads two values directly, so that the test does not rest on the check function alone.
    EXPECT_EQ("03.86", objects.GetString(0xC0001, "value", ""));
    EXPECT_EQ(50.0, objects.GetDouble(0x60049, "scale_hi", 0));
}

TEST(SimulatorDemoCheck, EachMissingPieceIsNamed)
{
    // One way to damage the list, and the text by which the finding must name it.
    struct Row
    {
        const char* what;
        std::function<void(qzx::ParameterObjectVector&)> change;
        const char* reported;
    };
    // Findings give the object id as eight hex digits and then the property, so 0x6004A becomes
    // "#0006004a group_index". The curve is named by its kind instead, the upper 16 bits of the
    // id: 0x120001 >> 16 is 0x12, which is 18.
    const Row rows[] = {
        {"group index", [](auto& o) { o.RemoveProperty(0x6004A, "group_index"); }, "#0006004a group_index"},
        {"scale", [](auto& o) { o.RemoveProperty(0x60065, "scale_hi"); }, "#00060065 scale_hi"},
        {"start source entries",
         [](auto& o) { o.SetProperty(0x20007, "limit_hi", wxVariant(13.0), SetMode::AssignOrAdd); },
         "#00020007 limit_hi"},
        {"second data set",
         [](auto& o) { o.SetProperty(0x2008A, "value", wxVariant(1.0), SetMode::AssignOrAdd); },
         "#0002008a value 0"},
        {"version",
         [](auto& o) { o.SetProperty(0xC0001, "value", wxVariant("03.87"), SetMode::AssignOrAdd); },
         "#000c0001 value 03.86"},
        {"curve", [](auto& o) { o.RemoveProperty(0x120001, "spline_data_points"); }, "kind 18"},
    };
    for (const Row& row : rows)
    {
        // A new list for each row keeps the changes from adding up.
        qzx::ParameterObjectVector objects;
        ReadShippedDemo(objects);
        row.change(objects);
        const std::vector<wxString> missing = FindMissingDemoObjects(objects);
        EXPECT_TRUE(Mentions(missing, row.reported)) << row.what;
        // One change must give one finding, so a damaged object may not cause follow-up messages.
        EXPECT_EQ(1u, missing.size()) << row.what;
    }
}

TEST(SimulatorDemoCheck, TooFewUserParametersAreReported)
{
    qzx::ParameterObjectVector objects;
    ReadShippedDemo(objects);
    // The upper 16 bits of the id are the kind, so this takes ids such as 0x20007. Raising pwl_wr
    // to 3 on all of them leaves too few that can be written at level 2.
    for (size_t i = 0; i < objects.GetCount(); ++i)
        if ((objects.GetIdAt(i) >> 16) == 2)
            objects.SetProperty(objects.GetIdAt(i), "pwl_wr", wxVariant(3L), SetMode::AssignOrAdd);
    EXPECT_TRUE(Mentions(FindMissingDemoObjects(objects), "readable and writable at level 2"));
}
