/*
 * Checks what an InverterDocument exports: the tab-separated device info, the device parameter XML
 * and the EtherCAT description made from a template. Tests put properties into the document
 * through Set or MapProcessData, export into a temporary folder and compare the bytes read back
 * with literal text, fixture files or a parsed XML tree. Messages collect in a recorder that Shown
 * empties, so each check sees what was reported since the previous one. The failure tests first
 * write a file holding "old" and expect to find it unchanged.
 */
#include "app/document/InverterDocument.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/definitions/EtherCatDataTypes.h"
#include "support/FakeDefinitionAccess.h"
#include "support/FileBytes.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace
{
std::string Fixture(const std::string& name)
{
    return testsupport::TestDataDir() + "/exports/" + name;
}

// The bytes with the text after "DATETIME\t" up to its line end replaced by "<date>".
std::string MaskDate(const std::string& bytes)
{
    // A text that does not start with this key comes back as it is, so a wrong first line still
    // shows up in the comparison.
    const std::string key = "DATETIME\t";
    if (bytes.compare(0, key.size(), key) != 0)
        return bytes;
    const size_t end = bytes.find("\r\n");
    // An empty date is not masked either: the key is 9 characters long, so a line end at index 9
    // means nothing follows the tab, and the comparison with "<date>" fails.
    if (end == std::string::npos || end == key.size())
        return bytes;
    // The rest is taken from the line end on, so the CR LF after the date is still compared.
    return key + "<date>" + bytes.substr(end);
}

class InverterDocumentExportsTest : public testing::Test
{
protected:
    // The object need not exist beforehand, and one id can be given several properties in turn, as
    // Map does.
    void Set(uint32_t id, const wxString& name, const wxVariant& value)
    {
        document.GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), name, value,
                                                      SetMode::AssignOrAdd);
    }
    // A process-data parameter whose value names an entry of its tables.
    void Map(uint32_t id, int32_t value, const wxString& names, const wxString& dataTypes)
    {
        Set(id, "value", MakeLongVariant(value));
        Set(id, "value_table", names);
        // An empty table is left out altogether instead of being stored as an empty text; 0x20073
        // below relies on this to have no data types.
        if (!dataTypes.empty())
            Set(id, "ethercat_data_types", dataTypes);
    }
    // The value picks the entry by its number: 2 at 0x20072 gives "Torque & flux" with type REAL.
    // The names bring in an ampersand, which XML must escape, and a character outside ASCII.
    void MapProcessData()
    {
        Map(0x20070, 1, "1:Speed actual,2:Torque & flux", "1:DINT,2:REAL");
        Map(0x20071, 0, "1:Speed actual,2:Torque & flux", "1:DINT,2:REAL"); // 0 names nothing
        Map(0x20072, 2, "1:Speed actual,2:Torque & flux", "1:DINT,2:REAL");
        Map(0x20086, 7, "7:Control word", "7:UDINT");
        // The literal is split before the C because a hex escape takes in every hex digit that
        // follows; unsplit, "\xb0C" would be read as one escape.
        Map(0x20088, 8,
            wxString::FromUTF8("8:Setpoint \xc2\xb0"
                               "C"),
            "8:DINT");
    }
    std::vector<wxString> Shown()
    {
        std::vector<wxString> texts;
        for (const qzx::MessageRequest& request : messages.Take())
            texts.push_back(request.message);
        return texts;
    }

    // Members are constructed in this order and destroyed in reverse, so the fakes and the
    // recorder are in place before the document and outlast it. Keep the document last.
    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    qzx::MessageRecorder messages;
    testsupport::TempFolder folder;
    InverterDocument document;
};

TEST_F(InverterDocumentExportsTest, DeviceInfoHoldsTheDateAndTheHeldRecordsInOrder)
{
    const std::string path = folder.File("info.txt");
    ASSERT_TRUE(document.ExportDeviceInfo(path));
    const std::string bytes = testsupport::ReadFileBytes(path);
    // A record whose object does not exist gets no line at all, so an empty document gives the
    // date line alone.
    EXPECT_EQ(MaskDate(bytes), "DATETIME\t<date>\r\n") << bytes;

    // The records are set in an order that matches neither the expected lines nor the ids, so the
    // output order must come from the export itself.
    Set(0xC0002, "value", wxString::FromUTF8("PCS 1.\xc3\xa4"));
    Set(0x50003, "value", wxString("P7"));
    // This object exists but has no "value", so its line appears with nothing after the tab.
    Set(0x50006, "label", wxString("serial without value"));
    Set(0x5000B, "value", wxString("B-123"));
    Set(0xC0001, "value", wxString("03.86"));
    Set(0x50001, "value", MakeLongVariant(42));
    ASSERT_TRUE(document.ExportDeviceInfo(path));
    EXPECT_EQ(MaskDate(testsupport::ReadFileBytes(path)), "DATETIME\t<date>\r\n"
                                                          "BARCODE\tB-123\r\n"
                                                          "SERIAL\t\r\n"
                                                          "HARDWARE\t42\r\n"
                                                          "SOFTWARE\t03.86\r\n"
                                                          "PARAMETER\tP7\r\n"
                                                          "PCSVERSION\tPCS 1.\xc3\xa4\r\n");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InverterDocumentExportsTest, DeviceParameterXmlGolden)
{
    Set(0x20010, "value", 1.5);
    Set(0xE0001, "value", MakeLongVariant(2));
    Set(0x50006, "value", wxString("A&B"));
    // The state is set before both exports, so the two results differ by the flag passed and not
    // by the recording.
    document.GetFileScope()->SetState(ScopeDisplayData::State::kComplete);
    const std::string path = folder.File("parameters.xml");
    ASSERT_TRUE(document.SaveDeviceParameterXML(path, false));
    const std::string bytes = testsupport::ReadFileBytes(path);
    EXPECT_EQ(bytes, testsupport::ReadFileBytes(Fixture("device_parameters_expected.xml"))) << bytes;

    // All objects, and the complete recording.
    ASSERT_TRUE(document.SaveDeviceParameterXML(path, true));
    const std::string all = testsupport::ReadFileBytes(path);
    // The first line feed must directly follow a carriage return. A text without any line break
    // fails too, since npos + 1 wraps to 0.
    EXPECT_EQ(all.find("\n"), all.find("\r\n") + 1);
    XMLResults results;
    const XMLNode root =
        XMLNode::ParseString(wxString::FromUTF8(all.data(), all.size()), "DevParameterVector", &results);
    ASSERT_EQ(results.error, 0);
    // One element for each of the three objects set above.
    EXPECT_EQ(root.GetChildNodeByName("parameterlist").GetChildNodeCountByName("parameter"), 3);
    EXPECT_FALSE(root.GetChildNodeByName("ScopeRoot").IsEmpty());

    // A recording that is not complete is left out.
    document.GetFileScope()->SetState(ScopeDisplayData::State::kSampling);
    ASSERT_TRUE(document.SaveDeviceParameterXML(path, true));
    EXPECT_EQ(testsupport::ReadFileBytes(path).find("ScopeRoot"), std::string::npos);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InverterDocumentExportsTest, TemplateWithoutMarkersIsCopiedAsUtf8WithCrLf)
{
    const std::string path = folder.File("ecat.xml");
    // No properties are set, so the expected bytes depend on the template alone.
    ASSERT_TRUE(document.ExportEtherCATTemplate(path, Fixture("plain_template.xml")));
    EXPECT_EQ(testsupport::ReadFileBytes(path), testsupport::ReadFileBytes(Fixture("plain_expected.xml")));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InverterDocumentExportsTest, MarkersBecomeEntryBlocksGolden)
{
    // The golden file rests on these exact values, so a change in MapProcessData has to be matched
    // in marker_expected.xml.
    MapProcessData();
    const std::string path = folder.File("ecat.xml");
    ASSERT_TRUE(document.ExportEtherCATTemplate(path, Fixture("marker_template.xml")));
    const std::string bytes = testsupport::ReadFileBytes(path);
    EXPECT_EQ(bytes, testsupport::ReadFileBytes(Fixture("marker_expected.xml"))) << bytes;
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InverterDocumentExportsTest, ShippedTemplateGivesAValidDescription)
{
    MapProcessData();
    const std::string path = folder.File("ecat.xml");
    // Without a second argument the document chooses the template. There is no golden file for it,
    // so the result is parsed and searched instead.
    ASSERT_TRUE(document.ExportEtherCATTemplate(path));
    const std::string bytes = testsupport::ReadFileBytes(path);
    XMLResults results;
    const XMLNode root =
        XMLNode::ParseString(wxString::FromUTF8(bytes.data(), bytes.size()), "EtherCATInfo", &results);
    ASSERT_EQ(results.error, 0);
    // The table holds a bare ampersand; copied unescaped, it would make the XML malformed.
    EXPECT_NE(bytes.find("<Name>Torque &amp; flux</Name>"), std::string::npos);
    EXPECT_EQ(bytes.find("Qzx"), std::string::npos);
}

TEST_F(InverterDocumentExportsTest, MissingTemplateAndUnknownDataTypeKeepTheOldOutput)
{
    const std::string path = folder.File("ecat.xml");
    // Existing content makes it visible if a failing export empties or replaces its target.
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    const std::string missing = folder.File("missing.xml");
    EXPECT_FALSE(document.ExportEtherCATTemplate(path, missing));
    EXPECT_EQ(Shown(), std::vector<wxString>{"E1402 EtherCAT template file '" + missing + "' is missing!"});

    MapProcessData();
    // The message gives the low part of the id in decimal: 0x73 is 115. This one entry makes the
    // whole export fail, although the others have their types.
    Map(0x20073, 5, "5:Current", ""); // no data-type table
    EXPECT_FALSE(document.ExportEtherCATTemplate(path, Fixture("marker_template.xml")));
    EXPECT_EQ(Shown(),
              std::vector<wxString>{"E1403 Unknown EtherCAT data type, ID='115', value='5'.\nCheck file '" +
                                    GetEtherCatDataTypesPath() + "'. !"});
    EXPECT_EQ(testsupport::ReadFileBytes(path), "old");
}

TEST_F(InverterDocumentExportsTest, FailedWritesAreReportedAndKeepTheOldFile)
{
    MapProcessData();
    // A folder cannot be replaced by the export.
    EXPECT_FALSE(document.ExportDeviceInfo(folder.Path()));
    // The error number is printed in hex: EISDIR is 21 on Linux, which is 15 in hex. ENOENT below
    // is 2.
    EXPECT_EQ(Shown(),
              std::vector<wxString>{"E10213 Unable to remove file '" + folder.Path() +
                                    "'!\nSystem error #00000015H - '" + FormatSystemError(EISDIR) + "'."});
    // A file in a missing folder cannot be created.
    const std::string nowhere = folder.File("no/such/out.xml");
    EXPECT_FALSE(document.SaveDeviceParameterXML(nowhere, true));
    EXPECT_FALSE(document.ExportEtherCATTemplate(nowhere, Fixture("marker_template.xml")));
    EXPECT_FALSE(document.ExportDeviceInfo(nowhere));
    // The cause follows, as for the encoded files.
    const wxString cannotCreate = "E10202 Unable to create file '" + nowhere +
                                  "'!\nSystem error #00000002H - '" + FormatSystemError(ENOENT) + "'.";
    EXPECT_EQ(Shown(), (std::vector<wxString>{cannotCreate, cannotCreate, cannotCreate}));

    // The checks above have already run at this point; the skip leaves out just the part that
    // depends on permissions.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not keep the super-user out";
    const std::string locked = folder.File("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0700), 0);
    const std::string path = locked + "/ecat.xml";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "old"));
    // Mode 0500 still lets the owner enter and list the folder but not add, remove or rename
    // entries. The file must be written before this, and its own mode stays as it was.
    ASSERT_EQ(chmod(locked.c_str(), 0500), 0);
    EXPECT_FALSE(document.ExportEtherCATTemplate(path, Fixture("marker_template.xml")));
    EXPECT_FALSE(document.ExportDeviceInfo(path));
    EXPECT_FALSE(document.SaveDeviceParameterXML(path, false));
    // Write permission comes back before the checks, as the folder's entries could not be removed
    // without it.
    chmod(locked.c_str(), 0700);
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "old");
}
} // namespace
