// Files of a live document, on the simulator demo and on the drive peer: after Device > Factory
// Settings every parameter keeps its unit, limits, names, number, group and levels, in the document
// and in a file saved after it; Save As makes the saved file the live document's own.
#include "app/core/FileKind.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/docview/DocManager.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/ParameterVectorFile.h"
#include "device/records/NativeID.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/DrivePeerProcess.h"
#include "gui/FileDialogAnswers.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

namespace
{
// The parameters' properties but their two values, by id.
using Description = std::map<uint32_t, std::map<wxString, wxString>>;

Description Describe(const DrevanParameterObjectVector& objects)
{
    Description description;
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(objects.GetIdAt(i));
        if (NativeIDKind(id) != IDKind::kParameter)
            continue;
        const PropertyMap& properties = objects.GetProperties(static_cast<int32_t>(id));
        auto& entry = description[id];
        for (size_t p = 0; p < properties.GetCount(); ++p)
        {
            const Property* property = properties.GetAt(p);
            if (property->GetName() != "value" && property->GetName() != "value_2")
                entry[property->GetName()] = properties.GetAsString(property->GetName());
        }
    }
    return description;
}

// The first few differences of the parameters of before, as "#id name: before -> after".
wxString Differences(const Description& before, const Description& after)
{
    wxString text;
    int shown = 0;
    for (const auto& [id, properties] : before)
    {
        const auto found = after.find(id);
        for (const auto& [name, value] : properties)
        {
            wxString now = "(none)";
            if (found != after.end() && found->second.count(name))
                now = found->second.at(name);
            if (now != value && shown++ < 8)
                text << wxString::Format("#%08X ", id) << name << ": '" << value << "' -> '" << now << "'\n";
        }
        if (found != after.end())
            for (const auto& [name, value] : found->second)
                if (!properties.count(name) && shown++ < 8)
                    text << wxString::Format("#%08X ", id) << name << ": (none) -> '" << value << "'\n";
    }
    return text;
}

Description DescribeFile(const wxString& path)
{
    InverterDocument reopened;
    FileKind kind;
    ParameterListKind found = ParameterListKind::kUnknown;
    if (ProbeParameterListFileKind(path, kind, found).code != kEncodedFileOk ||
        !reopened.LoadParameterFile(path, kind))
        return {};
    return Describe(reopened.GetParameters());
}

// The default-settings file's parameters.
void LoadDefaults(const wxString& path, DrevanParameterObjectVector& defaults)
{
    FileKind kind;
    InitParameterFileKind(kind);
    qzxEncodedXMLFile file(kind);
    if (file.Load(path).code == kEncodedFileOk)
        ReadParameterVectorFile(defaults, file.root);
}

class LiveDocumentFilesTest : public MainFrameTestKit, public testing::WithParamInterface<const char*>
{
protected:
    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        comDir.reset();
        peer.reset();
    }

    // The simulator demo, or Device > Connect to the drive peer on COM7; the frame once ready.
    MainFrame* OpenLink(const wxString& link)
    {
        if (link == "Simulator")
            return OpenSimulator();
        peer = std::make_unique<testsupport::DrivePeerProcess>(std::vector<std::string>{});
        if (!peer->Running())
            return nullptr;
        comDir.emplace("ZRP_COM_DIR", peer->ComDir().c_str());
        return Connect("COM7");
    }

    static void SaveAs(MainFrame* frame, const wxString& path)
    {
        AnswerFileDialog(path);
        wxCommandEvent saveAs(wxEVT_MENU, wxID_SAVEAS);
        frame->GetEventHandler()->ProcessEvent(saveAs);
    }

    std::unique_ptr<testsupport::DrivePeerProcess> peer;
    std::optional<testsupport::ScopedEnv> comDir;
};
} // namespace

TEST_P(LiveDocumentFilesTest, FactorySettingsKeepEveryParameterDescriptionAlsoInTheSavedFile)
{
    qzx::MessageRecorder messages;
    MainFrame* frame = OpenLink(GetParam());
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(messages.Take().empty());
    const Description before = Describe(document->GetParameters());
    ASSERT_FALSE(before.empty());
    const wxString savedBefore = wxString::FromUTF8(folder) + "/before.inv";
    SaveAs(frame, savedBefore);
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(savedBefore); })) << savedBefore;

    // Device > Factory Settings > "Reset Factory Settings"; the write dialog runs on the drive.
    DrevanParameterObjectVector defaults;
    LoadDefaults(document->GetDefaultFileName(), defaults);
    ASSERT_GT(defaults.GetCount(), 0u) << document->GetDefaultFileName();
    messages.QueueAnswer(wxID_OK);
    ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
    wxCommandEvent reset(wxEVT_MENU, MainFrameIds::ID_FACTORY_SETTINGS);
    frame->GetEventHandler()->ProcessEvent(reset);
    EXPECT_EQ(messages.Take().size(), 1u);
    EXPECT_EQ(ModalAnswers::Get().PendingHandlers(), 0u);
    ASSERT_TRUE(WaitFor([&] { return document->IsConnected(); }));

    // The default values of the parameters the user may write reached the document.
    size_t written = 0;
    for (size_t i = 0; i < defaults.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(defaults.GetIdAt(i));
        const auto key = static_cast<int32_t>(id);
        if (NativeIDKind(id) != IDKind::kParameter || defaults.GetLong(key, "pwl_wr", 255) > 3 ||
            !before.count(id))
            continue;
        ++written;
        EXPECT_EQ(static_cast<float>(document->GetDouble(id, "value", -1)),
                  static_cast<float>(defaults.GetDouble(key, "value", -2)))
            << wxString::Format("#%08X", id);
    }
    EXPECT_GT(written, 0u);

    const Description after = Describe(document->GetParameters());
    EXPECT_EQ(Differences(before, after), "");

    // Saved and opened again, as before the reset.
    const wxString savedAfter = wxString::FromUTF8(folder) + "/after.inv";
    SaveAs(frame, savedAfter);
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(savedAfter); })) << savedAfter;
    const Description fileBefore = DescribeFile(savedBefore);
    ASSERT_FALSE(fileBefore.empty());
    EXPECT_EQ(Differences(fileBefore, DescribeFile(savedAfter)), "");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_P(LiveDocumentFilesTest, SaveAsMakesTheFileTheLiveDocumentsOwn)
{
    qzx::MessageRecorder messages;
    MainFrame* frame = OpenLink(GetParam());
    ASSERT_NE(frame, nullptr);
    InverterDocument* live = frame->GetDocument();
    ASSERT_NE(live, nullptr);

    // Save As "sim2": the file is written and listed, and it is the live document's file now; the
    // window names the port and the file.
    const wxString saved = wxString::FromUTF8(folder) + "/sim2.inv";
    AnswerFileDialog(wxString::FromUTF8(folder) + "/sim2");
    wxCommandEvent saveAs(wxEVT_MENU, wxID_SAVEAS);
    frame->GetEventHandler()->ProcessEvent(saveAs);
    ASSERT_TRUE(WaitFor([&] { return wxFileExists(saved); })) << saved;
    EXPECT_EQ(live->GetFilename(), saved);
    EXPECT_TRUE(WaitFor([&] { return frame->GetTitle().StartsWith(wxString(GetParam()) + "|sim2.inv"); }))
        << frame->GetTitle();
    EXPECT_TRUE(live->IsConnected());
    ASSERT_GT(manager->GetHistoryFilesCount(), 0u);
    EXPECT_EQ(manager->GetHistoryFile(0), saved);

    // File > Save writes there again without asking for a name.
    ASSERT_TRUE(wxRemoveFile(saved));
    live->Modify(true);
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    frame->GetEventHandler()->ProcessEvent(save);
    EXPECT_TRUE(WaitFor([&] { return wxFileExists(saved); })) << saved;
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
    EXPECT_EQ(live->GetFilename(), saved);
    EXPECT_TRUE(live->IsConnected());

    // Opening the file finds the live document.
    EXPECT_EQ(manager->CreateDocument(saved, wxDOC_SILENT), live);
    EXPECT_TRUE(messages.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, LiveDocumentFilesTest, testing::Values("Simulator", "COM7"));
