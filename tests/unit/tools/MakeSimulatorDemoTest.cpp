/*
 * Runs the build tool that turns the simulator's XML parameter list into an encoded parameter
 * file. The good case loads the result through the application's own reader and looks up some
 * values; the other cases check that a refused list gives exit code 1 and no output file. Both
 * tests start from the shipped list, so they also notice when that list no longer suits the tool.
 */
#include "app/core/FileKind.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "support/BuildTool.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string ShippedDemoList()
{
    return testsupport::TestDataDir() + "/../../files/simulator-demo.xml";
}

int MakeSimulatorDemo(const std::string& input, const std::string& output)
{
    return testsupport::RunBuildTool("make_simulator_demo", {input, output});
}
} // namespace

TEST(MakeSimulatorDemo, WritesTheListAsAnEncodedParameterFile)
{
    testsupport::TempFolder folder;
    const std::string output = folder.File("@SIMULATOR@.inv");
    ASSERT_EQ(0, MakeSimulatorDemo(ShippedDemoList(), output));

    FileKind kind;
    InitParameterFileKind(kind);
    // The kind is filled in first, because it decides which files the reader accepts; the motor
    // kind below fails on the same file.
    qzxEncodedXMLFile file(kind);
    ASSERT_EQ(kEncodedFileOk, file.Load(output).code);
    qzx::ParameterObjectVector objects;
    ASSERT_TRUE(qzx::ReadParameterObjectVectorXML(file.root, objects));
    EXPECT_TRUE(objects.HasObject(0x60049));
    // Exact values, to be kept in step with the shipped list.
    EXPECT_EQ("03.86", objects.GetString(0xC0001, "value", ""));
    EXPECT_EQ(14.0, objects.GetDouble(0x20007, "limit_hi", 0));

    // Another kind does not read it.
    FileKind motor;
    InitMotorFileKind(motor);
    qzxEncodedXMLFile other(motor);
    EXPECT_NE(kEncodedFileOk, other.Load(output).code);
}

TEST(MakeSimulatorDemo, RefusesAListWithoutTheOutputFrequency)
{
    std::ifstream in(ShippedDemoList());
    std::stringstream text;
    text << in.rdbuf();
    std::string list = text.str();
    // The same parameter that the first test looks up as 0x60049. The tag has to match to the
    // letter, and the assertion below catches a list where it does not.
    const size_t begin = list.find("<parameter id=\"#60049\">");
    ASSERT_NE(std::string::npos, begin);
    const size_t end = list.find("</parameter>", begin);
    // Removes the element together with its closing tag, so the list is still well-formed and is
    // refused for the lacking parameter.
    list.erase(begin, end + std::string("</parameter>").size() - begin);

    testsupport::TempFolder folder;
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("demo.xml"), list));
    EXPECT_EQ(1, MakeSimulatorDemo(folder.File("demo.xml"), folder.File("out.inv")));
    EXPECT_FALSE(wxFileExists(folder.File("out.inv")));
    EXPECT_EQ(1, MakeSimulatorDemo(folder.File("missing.xml"), folder.File("out.inv")));
}
