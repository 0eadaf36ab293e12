#include "app/core/CatalogueTexts.h"

#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ResTextRegistry.h"

#include "support/LanguageFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

using testsupport::LanguageFolder;

namespace
{
// Where a text of the catalogue is defined: in the catalogue, in a lower layer that the catalogue
// refers to, or beside the refresh-timer control (not linked into every program).
enum Where
{
    kHere,
    kLower,
    kElsewhere
};

struct CatalogueRow
{
    const char* kind;
    const char* context;
    const char* key;
    const char* text;
    Where where;
};

// Every shared text in catalogue order: kind, context, key, English default.
const CatalogueRow kCatalogue[] = {
    {"Text", "Brand", "Vendor", "drevan.example", kHere},
    {"Text", "Brand", "VendorLong", "drevan.example", kHere},
    {"Text", "Brand", "Name", "Inverter", kHere},
    {"Text", "Brand", "Product", "Inverter", kHere},
    {"Text", "Brand", "FileExtension", "inv", kHere},
    {"Text", "Brand", "files", "inv files", kHere},
    {"Text", "Brand", "MotorFileExtension", "invmot", kHere},
    {"Text", "Brand", "motorfiles", "invmot files", kHere},
    {"Text", "Brand", "DownloadFiles", "parameter download files", kHere},
    {"Text", "Brand", "DownloadFileExtension", "invdownload", kHere},
    {"Text", "Brand", "ScopeFiles", "oscilloscope files", kHere},
    {"Text", "Brand", "ScopeFileExtension", "invscope", kHere},
    {"Text", "Brand", "vendor url", "", kHere},
    {"Text", "Brand", "product url", "", kHere},
    {"Text", "Brand", "update url", "", kHere},
    {"Text", "Application", "new file", "new file", kHere},
    {"Text", "Application", "all files", "all $1 files", kHere},
    {"Text", "Application", "Parameter", "Parameter $1 $2:", kLower},
    {"Text", "Application", "MMI data", "MMI data $1:", kLower},
    {"Text", "RemoteControlState", "Manual", "Manual", kHere},
    {"Text", "AccessLevel", "current", "Current access level", kHere},
    {"Text", "AccessLevel", "MMI", "MMI", kHere},
    {"Text", "AccessLevel", "User", "User", kHere},
    {"Text", "AccessLevel", "Oem", "OEM", kHere},
    {"Text", "AccessLevel", "Application", "Application", kHere},
    {"Text", "AccessLevel", "Developer", "Developer", kHere},
    {"Text", "Application", "title.writeParameterQuestion", "Write parameter", kHere},
    {"Text", "Application", "writeParameterQuestion",
     "No modified parameters found.\nWrite all parameters to device?", kHere},
    {"Text", "Application", "title.writeValuesQuestion", "Write parameter values", kHere},
    {"Text", "Application", "writeValuesQuestion",
     "No modified parameter values found.\nWrite all parameter values to device?", kHere},
    {"Text", "Application", "title.writeMMIQuestion", "Write parameter", kHere},
    {"Text", "Application", "writeMMIQuestion", "No modified MMI data found.\nWrite all MMI data to device?",
     kHere},
    {"Text", "Application", "DataSet1", "Dataset 1", kHere},
    {"Text", "Application", "DataSet2", "Dataset 2", kHere},
    {"Text", "Application", "noErr", "No error", kHere},
    {"Text", "ToolData", "unknown", "Unknown", kHere},
    {"Menu", "ContextMenu", "Add2Sidebar", "&Add to sidebar", kHere},
    {"Menu", "ContextMenu", "Add2Sidebar.help", "Copy this item to the sidebar", kHere},
    {"Menu", "Application", "tool.refresh", "Refresh", kElsewhere},
    {"Menu", "Application", "help tool.refresh", "Refresh values periodically", kElsewhere},
    {"Menu", "Application", "device", "&Device", kHere},
    {"Menu", "Application", "device.autowrite", "&Auto write values", kHere},
    {"Menu", "Application", "help device.autowrite", "Automatically write changed parameter values to device",
     kHere},
    {"Menu", "Application", "tool.autowrite", "AutoWrite", kHere},
    {"Menu", "Application", "help tool.autowrite", "Automatically write changed parameter values to device",
     kHere},
    {"Menu", "Application", "device.read", "&Read everything", kHere},
    {"Menu", "Application", "device.readParaeter", "&Read", kHere},
    {"Menu", "Application", "device.readMMI", "&Read", kHere},
    {"Menu", "Application", "help device.read", "Read everything from device", kHere},
    {"Menu", "Application", "help device.readParameter", "Read parameters from device", kHere},
    {"Menu", "Application", "help device.readMMI", "Read MMI data from device", kHere},
    {"Menu", "Application", "tool.read", "Read", kHere},
    {"Menu", "Application", "help tool.read", "Read everything from device", kHere},
    {"Menu", "Application", "help tool.readParameter", "Read parameters from device", kHere},
    {"Menu", "Application", "help tool.readMMI", "Read MMI data from device", kHere},
    {"Menu", "Application", "device.write", "&Write", kHere},
    {"Menu", "Application", "device.writeValues", "&Write values", kHere},
    {"Menu", "Application", "help device.write", "Write parameter values to device", kHere},
    {"Menu", "Application", "help device.writeParameter", "Write parameter to device", kHere},
    {"Menu", "Application", "help device.writeMMI", "Write MMI data to device", kHere},
    {"Menu", "Application", "tool.write", "Write", kHere},
    {"Menu", "Application", "help tool.write", "Write parametervalues to device", kHere},
    {"Menu", "Application", "help tool.writeParameter", "Write parameter to device", kHere},
    {"Menu", "Application", "help tool.writeMMI", "Write MMI data to device", kHere},
    {"Menu", "Application", "device.download", "&Download data", kHere},
    {"Menu", "Application", "help device.download", "Write all data to device", kHere},
    {"Menu", "Application", "tool.download", "Download", kHere},
    {"Menu", "Application", "help tool.download", "Write all data to device", kHere},
    {"Menu", "Application", "device.download file", "&File Download", kHere},
    {"Menu", "Application", "help device.download file", "Write all data from file to device", kHere},
    {"Menu", "Application", "tool.download file", "Download", kHere},
    {"Menu", "Application", "help tool.download file", "Write all data from file to device", kHere},
    {"Menu", "Application", "device.comm", "Co&mmissioning", kHere},
    {"Menu", "Application", "help device.comm", "Self commissioning", kHere},
    {"Menu", "Application", "file.import", "&Import", kHere},
    {"Menu", "Application", "help file.import", "Import parameters from file", kHere},
    {"Menu", "Application", "tool.import", "Import", kHere},
    {"Menu", "Application", "help tool.import", "Import parameters from file", kHere},
    {"Menu", "Application", "file.export", "&Export", kHere},
    {"Menu", "Application", "help file.export", "Export current table to file", kHere},
    {"Menu", "Application", "tool.export", "Export", kHere},
    {"Menu", "Application", "help tool.export", "Export current table to file", kHere},
    {"Menu", "Application", "device.connect", "C&onnect", kHere},
    {"Menu", "Application", "help device.connect", "Connect to device", kHere},
    {"Menu", "Application", "tool.connect", "Connect", kHere},
    {"Menu", "Application", "help tool.connect", "Connect to device", kHere},
    {"Menu", "Application", "device.disconnect", "&Disconnect", kHere},
    {"Menu", "Application", "help device.disconnect", "Disconnect from device", kHere},
    {"Menu", "Application", "tool.disconnect", "Disconnect", kHere},
    {"Menu", "Application", "help tool.disconnect", "Disconnect from device", kHere},
    {"Menu", "Application", "file.reconnect", "&Reconnect", kHere},
    {"Menu", "Application", "help file.reconnect", "Reconnect to device", kHere},
    {"Menu", "Application", "tool.reconnect", "Reconnect", kHere},
    {"Menu", "Application", "help tool.reconnect", "Reconnect to device", kHere},
    {"Menu", "Application", "tasks.actual values", "Actual &Values", kHere},
    {"Menu", "Application", "help tasks.actual values", "Show actual values", kHere},
    {"Menu", "Application", "tool.actual values", "Actual Values", kHere},
    {"Menu", "Application", "help tool.actual values", "Show actual values", kHere},
    {"Menu", "Application", "tasks.parameter", "&Parameter", kHere},
    {"Menu", "Application", "help tasks.parameter", "Edit parameters", kHere},
    {"Menu", "Application", "tool.parameter", "Parameter", kHere},
    {"Menu", "Application", "help tool.parameter", "Edit parameters", kHere},
    {"Menu", "Application", "tasks.error state", "&Error", kHere},
    {"Menu", "Application", "help tasks.error state", "Show error", kHere},
    {"Menu", "Application", "tool.error state", "Error", kHere},
    {"Menu", "Application", "help tool.error state", "Show error", kHere},
    {"Menu", "Application", "tasks.control", "&Control", kHere},
    {"Menu", "Application", "help tasks.control", "Control device", kHere},
    {"Menu", "Application", "tool.control", "Control", kHere},
    {"Menu", "Application", "help tool.control", "Control device", kHere},
    {"Menu", "Application", "tasks.oscilloscope", "&Oscilloscope", kHere},
    {"Menu", "Application", "help tasks.oscilloscope", "Oscilloscope function", kHere},
    {"Menu", "Application", "tool.oscilloscope", "Oscilloscope", kHere},
    {"Menu", "Application", "help tool.oscilloscope", "Oscilloscope function", kHere},
    {"Menu", "Application", "para.datasets", "&Data sets", kHere},
    {"Menu", "Application", "help para.datasets", "Data sets", kHere},
    {"Menu", "Application", "para.CopyValue1To2", "Copy '$1' to '$2'", kHere},
    {"Menu", "Application", "help para.CopyValue1To2", "Copy '$1' to '$2' for the selected parameter", kHere},
    {"Menu", "Application", "para.CopyAllDisplValues1To2", "Copy all &displayed '$1' to '$2'", kHere},
    {"Menu", "Application", "help para.CopyAllDisplValues1To2",
     "Copy '$1' to '$2' for all displayed parameters", kHere},
    {"Menu", "Application", "para.CopyAllValues1To2", "Copy &all parameter '$1' to '$2'", kHere},
    {"Menu", "Application", "help para.CopyAllValues1To2", "Copy '$1' to '$2' for all parameters", kHere},
    {"Menu", "Application", "para.ShowDataSet2", "Display data &sets", kHere},
    {"Menu", "Application", "help para.ShowDataSet2", "Show data set 2", kHere},
    {"Menu", "Application", "para.Compare", "&Compare", kHere},
    {"Menu", "Application", "para.WithFile", "With &File", kHere},
    {"Menu", "Application", "help para.WithFile", "Compare with File", kHere},
    {"Menu", "Application", "para.WithFactSettings", "With Factory &Settings", kHere},
    {"Menu", "Application", "help para.WithFactSettings", "Compare with Factory Settings", kHere},
    {"Menu", "Application", "para.Off", "&Off", kHere},
    {"Menu", "Application", "help para.Off", "Switch Compare off", kHere},
    {"Menu", "Application", "tool.custom1", "", kHere},
    {"Menu", "Application", "tool.custom2", "", kHere},
    {"Menu", "Application", "tool.custom3", "", kHere},
    {"Menu", "Application", "tool.custom4", "", kHere},
    {"Menu", "Application", "help tool.custom1", "", kHere},
    {"Menu", "Application", "help tool.custom2", "", kHere},
    {"Menu", "Application", "help tool.custom3", "", kHere},
    {"Menu", "Application", "help tool.custom4", "", kHere},
    {"Menu", "Application", "help custom1", "", kHere},
    {"Menu", "Application", "help custom2", "", kHere},
    {"Menu", "Application", "help custom3", "", kHere},
    {"Menu", "Application", "help custom4", "", kHere},
    {"Menu", "Application", "help tool.man override", "Enable", kHere},
    {"Error", "Application", "E100", "E100 Communication DLL hanging!", kHere},
    {"Error", "Application", "E102", "E102 Cannot open serial port '$1'!", kLower},
    {"Error", "Application", "E103", "E103 No answer received at serial port '$1'!", kLower},
    {"Error", "Application", "E104", "E104 Address not accessible '$1'!", kLower},
    {"Error", "Application", "E105", "E105 Not online '$1'!", kLower},
    {"Error", "Application", "E109", "E109 Unknown error $2 at serial port '$1'!", kLower},
    {"Error", "Application", "E121", "E121 File $1 is not a valid SREC file!", kHere},
    {"Error", "Application", "E122", "E122 Cannot load data from Device!", kHere},
    {"Error", "Application", "E130", "E130 Interface argument /i=? is missing!", kHere},
    {"Error", "Application", "E131", "E131 Batch mode without anything to do!", kHere},
    {"Error", "Application", "E132", "E132 Invalid file type. File '$1' not downloaded!", kHere},
    {"Error", "Application", "E133", "E133 Invalid version: '$1'!", kHere},
    {"Error", "Application", "E200", "E200 $1 Parameter is not writeable!", kHere},
    {"Error", "Application", "E201", "E201 $1 Invalid value!", kHere},
    {"Error", "Application", "E202", "E202 $1 Unknown parameter!", kHere},
    {"Error", "Application", "E211", "E211 $1 Communication thread error!", kHere},
    {"Error", "Application", "E212", "E212 $1 Communication offline!", kHere},
    {"Error", "Application", "E213", "E213 $1 Send failed!", kHere},
    {"Error", "Application", "E214", "E214 $1 No answer from device!", kHere},
    {"Error", "Application", "E215", "E215 $1 Undefined error!", kHere},
    {"Error", "Application", "E216", "E216 $1 Communication port not available!", kHere},
    {"Error", "Application", "E217", "E217 $1 Invalid command!", kHere},
    {"Error", "Application", "E218", "E218 $1 Invalid data length!", kHere},
    {"Error", "Application", "E219", "E219 $1 Invalid parameter!", kHere},
    {"Error", "Application", "E220", "E220 $1 Invalid frame!", kHere},
    {"Error", "Application", "E221", "E221 $1 CKS error!", kHere},
    {"Error", "Application", "E222", "E222 $1 Invalid format/data!", kHere},
    {"Error", "Application", "E223", "E223 $1 Invalid message length!", kHere},
    {"Error", "Application", "E224", "E224 $1 Invalid string length!", kHere},
    {"Error", "Application", "E225", "E225 $1 Port unknown!", kHere},
    {"Error", "Application", "E229", "E229 $1 Unknown communication error!", kHere},
    {"Error", "Application", "E230", "E230 $1 Address not accessible!", kHere},
    {"Error", "Application", "E231", "E231 $1 Command not supported!", kHere},
    {"Error", "Application", "E232", "E232 $1 Invalid request!", kHere},
    {"Error", "Application", "E233", "E233 $1 Flash erasing error!", kHere},
    {"Error", "Application", "E234", "E234 $1 Flash programming error!", kHere},
    {"Error", "Application", "E235", "E235 $1 Invalid login!", kHere},
    {"Error", "Application", "E236", "E236 $1 Invalid mode requested!", kHere},
    {"Error", "Application", "E237", "E237 $1 Can't change to requested mode!", kHere},
    {"Error", "Application", "E238", "E238 $1 Memory page not supported!", kHere},
    {"Error", "Application", "E239", "E239 $1 Message can't be processed!", kHere},
    {"Error", "Application", "E240", "E240 $1 login required!", kHere},
    {"Error", "Application", "E241", "E241 $1 Checksum error!", kHere},
    {"Error", "Application", "E242", "E242 $1 Wrong direction!", kHere},
    {"Error", "Application", "E243", "E243 $1 Bus addressing error!", kHere},
    {"Error", "Application", "E244", "E244 $1 Command size error!", kHere},
    {"Error", "Application", "E245", "E245 $1 Response buffer overflow!", kHere},
    {"Error", "Application", "E246", "E246 $1 Service is busy!", kHere},
    {"Error", "Application", "E247", "E247 $1 Service is not initialized!", kHere},
    {"Error", "Application", "E248", "E248 $1 Invalid write data size!", kHere},
    {"Error", "Application", "E249", "E249 $1 Address is write protected!", kHere},
    {"Error", "Application", "E260", "E260 Sending error acknowledge failed!", kHere},
    {"Error", "Application", "E290", "E290 $1 Received data size error!", kHere},
    {"Error", "Application", "E291", "E291 $1 No data buffer!", kHere},
    {"Error", "Application", "E292", "E292 $1 Wrong number of values received! Oscilloscope stopped.", kHere},
    {"Error", "Application", "E293", "E293 $1 Wrong number of bytes received! Oscilloscope stopped.", kHere},
    {"Error", "Application", "E299", "E299 $1 unknown error $2!", kHere},
    {"Error", "Application", "E300", "E300 Control can't be added because log is running!", kHere},
    {"Error", "Application", "E301", "E301 Control can't be changed because log is running!", kHere},
    {"Error", "Application", "E302", "E302 Can't insert this item into this sidebar!", kHere},
    {"Error", "Application", "E501", "E501 Invalid input!", kHere},
    {"Error", "Application", "E502", "E502 Index already exists!", kHere},
    {"Error", "Application", "E503", "E503 Invalid index!", kHere},
    {"Error", "Application", "E540", "E540 Error in device text!", kHere},
    {"Error", "Application", "E541", "E541 Missing language data for $1!", kLower},
    {"Error", "Application", "E601", "E601 Invalid file format.\nFile '$1'!", kHere},
    {"Error", "Application", "E602", "E602 Invalid index '$1' in row '$2'", kHere},
    {"Error", "Application", "E603", "E603 Unable to detect start of data.\nFile '$1'!", kHere},
    {"Error", "Application", "E604", "E604 Error in line '$1', column '$2', index '$3', '$4'", kHere},
    {"Error", "Application", "E1001", "E1001 Error in line $2, column $3 in XML-File '$1':\n'$4'!", kHere},
    {"Error", "Application", "E1002", "E1002 Invalid control '$2'\nin XML-File '$1':\n  $3", kHere},
    {"Error", "Application", "E1003", "E1003 Can not open '$1'!", kLower},
    {"Error", "Application", "E1004", "E1004 Invalid bitmap file '$1'!", kHere},
    {"Error", "Application", "E1005", "E1005 Invalid tool '$1'!", kHere},
    {"Error", "Application", "E1006", "E1006 Control '$1' has invalid value for attribute '$2': '$3'!",
     kHere},
    {"Error", "Application", "E1007", "E1007 No document for control item!", kHere},
    {"Error", "Application", "E1008", "E1008 Unknown parameter '$1'!", kHere},
    {"Error", "Application", "E1009", "E1009 Missing mandatory attribute '$1'!", kHere},
    {"Error", "Application", "E1011",
     "E1011 Error in line $1 in developer/tools.csv:\nname = '$2'\ntype = '$3'\ncommand = '$4'", kHere},
    {"Error", "Application", "E1101", "E1101 Tool '$1' ('$2') can not open bitmap file '$3'!", kHere},
    {"Error", "Application", "E1102", "E1102 Tool '$1' ('$2') invalid bitmap file '$3'!", kHere},
    {"Error", "Application", "E1201", "E1201 Parameter group $1 too high!", kHere},
    {"Error", "Application", "E1301", "E1301 Unable to get parameter data from file!", kHere},
    {"Error", "Application", "E1302", "E1302 Unable to get scope data from file!", kHere},
    {"Error", "Application", "E1401", "E1401 Unable to add parameters to XML data!", kHere},
    {"Error", "Application", "E1402", "E1402 EtherCAT template file '$1' is missing!", kHere},
    {"Error", "Application", "E1403",
     "E1403 Unknown EtherCAT data type, ID='$1', value='$2'.\nCheck file '$3'. !", kHere},
    {"Error", "Application", "E1501", "E1501 $1 Language text is missing!", kHere},
    {"Error", "Application", "E8001", "E8001 Unknown error $1", kLower},
    {"Error", "Application", "E8002", "E8002 Errors in file '$1'.", kLower},
    {"Error", "Application", "E8003", "E8003 Item missing : $1", kLower},
    {"Error", "Application", "E8004", "E8004 Label missing: $1", kLower},
    {"Error", "Application", "E8005", "E8005 Key ='$1' ID = $2", kLower},
    {"Setup", "CustomMessages", "name", "english", kHere},
    {"Setup", "CustomMessages", "key", "en", kHere},
    {"Setup", "CustomMessages", "tasks_group_icons", "Icons", kHere},
    {"Setup", "CustomMessages", "tasks_startMenu", "Create start menu", kHere},
    {"Setup", "CustomMessages", "tasks_desktop", "Create a desktop icon", kHere},
    {"Setup", "CustomMessages", "tasks_group_assoc", "Associations", kHere},
    {"Setup", "CustomMessages", "tasks_assoc", "Associate .{#extension}* files", kHere},
    {"Setup", "CustomMessages", "tasks_group_files", "Files", kHere},
    {"Setup", "CustomMessages", "tasks_sampleFiles", "Copy sample files", kHere},
    {"Setup", "CustomMessages", "tasks_group_driver", "Driver", kHere},
    {"Setup", "CustomMessages", "tasks_driver", "Install the VCP driver for the USB-RS485 converter", kHere},
    {"Setup", "CustomMessages", "fileName", "file", kHere},
    {"Setup", "CustomMessages", "fileName_motor", "motor file", kHere},
    {"Setup", "CustomMessages", "fileName_download", "parameter download file", kHere},
    {"Setup", "CustomMessages", "fileName_scope", "oscilloscope file", kHere},
};

using TextId = std::tuple<wxString, wxString, wxString>;

TextId IdOf(const qzx::ResText* text)
{
    return {text->GetEntryType(), text->GetContext(), text->GetKey()};
}

std::vector<const qzx::ResText*> Registered(const CatalogueRow& row)
{
    std::vector<const qzx::ResText*> found;
    for (const qzx::ResText* text : GetResTextRegistry())
        if (IdOf(text) == TextId(row.kind, row.context, row.key))
            found.push_back(text);
    return found;
}

class CatalogueTextsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SetLanguageId("en_US");
        ClearNonBrandTexts();
        ClearBrandTexts();
    }
};
} // namespace

TEST_F(CatalogueTextsTest, RegistryHoldsEveryTextOfTheCatalogueOnceInTableOrder)
{
    CatalogueTexts::Link();
    const auto& registry = GetResTextRegistry();
    std::vector<size_t> positions;
    for (const CatalogueRow& row : kCatalogue)
    {
        SCOPED_TRACE(testing::Message() << row.kind << "|" << row.context << "|" << row.key);
        const auto found = Registered(row);
        if (row.where == kElsewhere && found.empty())
            continue;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->GetDefaultText(), wxString::FromUTF8(row.text));
        if (row.where == kHere)
            positions.push_back(std::find(registry.begin(), registry.end(), found[0]) - registry.begin());
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
}

TEST_F(CatalogueTextsTest, NoTextIsRegisteredTwice)
{
    std::map<TextId, int> count;
    for (const qzx::ResText* text : GetResTextRegistry())
        ++count[IdOf(text)];
    for (const auto& [id, n] : count)
        EXPECT_EQ(n, 1) << std::get<0>(id) << "|" << std::get<1>(id) << "|" << std::get<2>(id);
}

TEST_F(CatalogueTextsTest, LowerLayerTextsAreReferredToNotCopied)
{
    EXPECT_EQ(&CatalogueTexts::E109, &ConnectErrorTexts::UnknownError);
    EXPECT_EQ(&CatalogueTexts::E1003, &DefinitionErrorTexts::CannotOpen);
    EXPECT_EQ(&CatalogueTexts::E541, &ObjectReportTexts::MissingLanguageData);
    EXPECT_EQ(&CatalogueTexts::ParameterPrefix, &ObjectReportTexts::ParameterTitle);
}

TEST_F(CatalogueTextsTest, WithoutBrandFileTheProductIsAnInverter)
{
    using namespace CatalogueTexts;
    EXPECT_EQ(BrandName.GetText(), "Inverter");
    EXPECT_EQ(BrandFileExtension.GetText(), "inv");
    EXPECT_EQ(BrandFiles.GetText(), "inv files");
    EXPECT_EQ(AllFiles.Format1(BrandName.GetText()), "all Inverter files");
}

TEST_F(CatalogueTextsTest, BrandFileRenamesTheProduct)
{
    LanguageFolder folder;
    const LanguageFolder::Row header{"Type", "Domain", "Key", "English (United States)|en_US"};
    std::vector<LanguageFolder::Row> text{header};
    for (auto& row : LanguageFolder::RegisteredRows(false, {}))
        text.push_back(row);
    std::vector<LanguageFolder::Row> brand{header};
    for (auto& row : LanguageFolder::RegisteredRows(true, {}))
        brand.push_back(row);
    for (auto& row : brand)
        if (row[2] == "Name")
            row[3] = "Drive Studio";
    folder.Write("a.text.csv", text);
    folder.Write("a.brand.csv", brand);

    qzx::MessageRecorder messages;
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(CatalogueTexts::AllFiles.Format1(CatalogueTexts::BrandName.GetText()),
              "all Drive Studio files");
    EXPECT_EQ(CatalogueTexts::BrandProduct.GetText(), "Inverter");
}

TEST_F(CatalogueTextsTest, LanguageFileWithoutACatalogueOnlyTextIsIncomplete)
{
    LanguageFolder folder;
    const LanguageFolder::Row header{"Type", "Domain", "Key", "English (United States)|en_US"};
    std::vector<LanguageFolder::Row> text{header};
    for (auto& row : LanguageFolder::RegisteredRows(false, {}))
        if (row[2] != "para.CopyAllValues1To2")
            text.push_back(row);
    std::vector<LanguageFolder::Row> brand{header};
    for (auto& row : LanguageFolder::RegisteredRows(true, {}))
        brand.push_back(row);
    const wxString path = folder.Write("a.text.csv", text);
    folder.Write("a.brand.csv", brand);

    qzx::MessageRecorder messages;
    EXPECT_TRUE(LoadLanguageTexts("en_US", nullptr));
    const auto shown = messages.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Errors in file '" + path + "':\n");
    ASSERT_TRUE(shown[0].details);
    EXPECT_EQ(std::vector<wxString>(shown[0].details->begin(), shown[0].details->end()),
              std::vector<wxString>{
                  "E10105 Missing entry type='Menu', domain='Application', key='para.CopyAllValues1To2'!"});
}

TEST_F(CatalogueTextsTest, PlaceholdersAreFilledByTheirNumber)
{
    EXPECT_EQ(CatalogueTexts::E109.Format2("COM4", "17"), "E109 Unknown error 17 at serial port 'COM4'!");
    EXPECT_EQ(CatalogueTexts::E1001.Format4("a.xml", "3", "7", "bad"),
              "E1001 Error in line 3, column 7 in XML-File 'a.xml':\n'bad'!");
}
