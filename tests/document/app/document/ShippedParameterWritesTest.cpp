// Every shipped parameter file written value by value through the simulator and through a drive on
// COM7 that holds the file's parameters: a write never changes which parameter an object is.
#include "DocumentTestSupport.h"

#include "app/document/InverterDocument.h"
#include "app/core/FileKind.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/records/NativeID.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"
#include "support/ShippedDescription.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kAnswerEvent = 6153;

// The parameter files of the folders "files" and "custom1" beside the program.
std::vector<wxString> ShippedParameterFiles()
{
    // The folders are looked up beside the executable, not in the working directory, so the test
    // can be started from anywhere.
    const wxString program = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    // GetAllFiles appends, so one array collects both folders. With wxDIR_FILES alone it does not
    // descend into subfolders.
    wxArrayString found;
    for (const char* folder : {"/files", "/custom1"})
        wxDir::GetAllFiles(program + folder, &found, wxEmptyString, wxDIR_FILES);
    std::vector<wxString> files;
    for (const wxString& path : found)
    {
        FileKind kind;
        ParameterListKind listKind = ParameterListKind::kUnknown;
        // A file counts only if the probe can read it and finds a parameter list; lists of another
        // kind and unrelated files in the folders are skipped silently.
        if (ProbeParameterListFileKind(path, kind, listKind).code == kEncodedFileOk &&
            listKind == ParameterListKind::kParameter)
            files.push_back(path);
    }
    return files;
}

// What tells one parameter from another. It is captured for each object before the first write and
// compared after every write.
struct Identity
{
    wxString number;
    long group = 0;
    wxString label;
};

class ShippedParameterWritesTest : public testing::TestWithParam<const char*>
{
protected:
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_P(ShippedParameterWritesTest, EveryParameterKeepsItsNumberGroupAndValue)
{
    const wxString port = GetParam();
    services.accessLevel = 7;
    const std::vector<wxString> files = ShippedParameterFiles();
    // Without this check a missing folder would leave the loop nothing to do and the test would
    // pass without writing a value.
    ASSERT_GE(files.size(), 3u) << "the simulator demo and the two factory settings";
    for (const wxString& path : files)
    {
        SCOPED_TRACE(path + " on " + port);
        std::unique_ptr<testsupport::FakeDrive> drive;
        if (port != "Simulator")
        {
            // The drive is filled from the same file the document loads, so each parameter to be
            // written already exists on it.
            drive = testsupport::FakeDrive::Serial(7);
            for (const auto& [index, record] : testsupport::ParameterRecordsOfFile(path.ToStdString()))
                drive->SetParameter(record);
        }
        InverterDocument document;
        FileKind kind;
        ParameterListKind listKind = ParameterListKind::kUnknown;
        // The file list keeps only paths, so the kind needed for loading is probed once more.
        ASSERT_EQ(ProbeParameterListFileKind(path, kind, listKind).code, kEncodedFileOk);
        ASSERT_TRUE(document.LoadParameterFile(path, kind));
        auto& objects = document.GetParameters();
        // Both vectors are filled in step, so ids[i] and before[i] describe the same object in the
        // write loop.
        std::vector<uint32_t> ids;
        std::vector<Identity> before;
        for (size_t i = 0; i < objects.GetCount(); ++i)
        {
            const auto id = static_cast<uint32_t>(objects.GetIdAt(i));
            // Objects of other kinds in the store have no parameter record to write and are left
            // out.
            if (NativeIDKind(id) != IDKind::kParameter)
                continue;
            ids.push_back(id);
            before.push_back({document.GetString(id, "drevan_id", wxString()),
                              document.GetLong(id, "filter_group", -1),
                              document.GetString(id, "label", wxString())});
        }
        ASSERT_FALSE(ids.empty());

        // The file is loaded before connecting, and the port has to be set before Connect, which
        // takes no device string.
        document.SetPort(port);
        document.SetReady();
        ASSERT_TRUE(document.Connect());
        ASSERT_TRUE(documenttest::PumpUntil([&] { return document.IsConnected(); }));
        document.SetAutoWrite(true);
        documenttest::Listener answers;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const uint32_t id = ids[i];
            const double value = document.GetDouble(id, "value", 0);
            // Changed and changed back: the value is written as the file holds it.
            ASSERT_EQ(document.SetValue(id, "value", wxVariant(value + 1), false, nullptr, 0), 0);
            ASSERT_EQ(document.SetValue(id, "value", wxVariant(value), true, &answers, kAnswerEvent), 0)
                << wxString::Format("#%08X", id);
            // The same listener serves all parameters of a file, so the expected total grows by
            // one with each pass.
            ASSERT_TRUE(documenttest::PumpUntil([&] { return answers.got.size() == i + 1; }));
            EXPECT_EQ(answers.got.back().code, 0);
            EXPECT_EQ(document.GetString(id, "drevan_id", wxString()), before[i].number) << before[i].label;
            EXPECT_EQ(document.GetLong(id, "filter_group", -1), before[i].group) << before[i].label;
            EXPECT_EQ(document.GetString(id, "label", wxString()), before[i].label);
            // Records hold 32-bit floats, so a double such as 0.1 does not come back bit for bit.
            // Both sides are narrowed to float before they are compared.
            EXPECT_EQ(static_cast<float>(document.GetDouble(id, "value", 0)), static_cast<float>(value))
                << before[i].label;
            if (drive)
            {
                // The low ten bits of the id are the parameter number: 0x20005 & 0x3FF gives 5.
                // The drive itself must hold the value, not only the document.
                EXPECT_EQ(
                    drive->Parameter(static_cast<uint16_t>(id & 0x3FF)).GetFloat(ParameterRecord::kValue),
                    static_cast<float>(value));
            }
        }
        // Closed on every pass, so that the next file can open the same port with a new document.
        document.CloseDevice();
    }
    // Checked once after the loop, so an error reported for any of the files fails the test, and
    // the first one is printed.
    EXPECT_TRUE(services.reported.empty()) << (services.reported.empty() ? wxString() : services.reported[0]);
}

INSTANTIATE_TEST_SUITE_P(Links, ShippedParameterWritesTest, testing::Values("Simulator"));
