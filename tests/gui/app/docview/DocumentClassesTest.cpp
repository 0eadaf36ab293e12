// The document manager with the program's templates: which class each path opens, the simulator
// rule, the access levels of the file documents and the questions before a document closes.
#include "app/DREVANpc.h"
#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanDocumentProcessor.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/DrevanMotorDocument.h"
#include "app/docview/DrevanOscilloscopeDocument.h"
#include "app/docview/InverterViewMain.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "app/docview/drevanDownloadDocument.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common/ScopeRawData.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocManager.h"
#include "device/commands/ComThreadFactory.h"
#include "device/commands/DrevanComThread.h"
#include "device/simulator/DrevanSimulator.h"
#include "frames/MainFrame.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedSession.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using InitKind = void (*)(FileKind&);

// Writes a parameter list under the kind's header; the filler adds the objects.
void WriteKindFile(const wxString& path, InitKind init,
                   const std::function<void(qzx::ParameterObjectVector&)>& fill = {})
{
    // The init function decides the kind written into the container, independent of the file name.
    // Tests use this to put one kind's content under another kind's extension.
    FileKind kind;
    init(kind);
    qzxEncodedXMLFile file(kind);
    file.Reset();
    qzx::ParameterObjectVector objects;
    // One object goes into every file, so the list is not empty even without a filler. The filler
    // runs afterwards and may add to it or change it.
    objects.CreateAndSetProperty(0x20001, "value", wxVariant(50.0), SetMode::AssignOrAdd);
    if (fill)
        fill(objects);
    qzx::WriteParameterObjectVectorXML(file.root, objects);
    // A fatal check inside a helper leaves just the helper. The calling test goes on and fails
    // later, when it opens the file.
    ASSERT_EQ(kEncodedFileOk, file.Save(path).code);
}

// What the document's loader does for these tests: the container of the kind, its parameter
// list, state ready, title and file name.
bool LoadForTest(InverterDocument& document, const wxString& path, InitKind init)
{
    // Loads with the kind the caller expects, not with the one found in the file. A motor
    // container under an .inv name therefore ends in the "load failed" box, which the tests of
    // failed loads look for.
    FileKind kind;
    init(kind);
    qzxEncodedXMLFile file(kind);
    if (file.Load(path).code != kEncodedFileOk)
    {
        ShowErrorMessage(document.GetDocumentWindow(), "load failed: " + path);
        return false;
    }
    // This failure shows no box of its own; the caller just gets false.
    if (!qzx::ReadParameterObjectVectorXML(file.root, document.GetParameters()))
        return false;
    document.SetReady();
    document.SetTitle(wxFileName(path).GetFullName());
    // The second argument passes the new name on to the views, from which the frame title can
    // follow it.
    document.SetFilename(path, true);
    return true;
}

// The texts a file template shows and the document type it makes.
struct TemplateTexts
{
    // Borrowed from the fixture's templates; a row does not own it.
    wxDocTemplate* temp;
    const char* description;
    const char* filter;
    const char* extension;
    const char* docType;
};

void ExpectTemplateTexts(const TemplateTexts& row)
{
    EXPECT_EQ(row.description, row.temp->GetDescription());
    EXPECT_EQ(row.filter, row.temp->GetFileFilter());
    EXPECT_EQ(row.extension, row.temp->GetDefaultExtension());
    EXPECT_EQ(row.docType, row.temp->GetDocumentName());
}

class CountingProcessor : public DrevanDocumentProcessor
{
public:
    // Keeps the pointer without touching the document, so a test can compare which documents came
    // by and in which order.
    void Process(InverterDocument* document) override { processed.push_back(document); }
    std::vector<InverterDocument*> processed;
};

// Gives each test its own configuration, folder, scripted drive, document manager and templates.
// Several of the things it sets are global (the services, the thread factory, the processor, the
// configuration), so TearDown has to put them all back, and in an order in which closing documents
// no longer meets anything that belonged to the test body.
class DocumentClassesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The configuration is named after the running test, so tests do not share stored
        // settings; DeleteAll then removes what an earlier run left under the same name.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        folder = testsupport::MakeTempDir("drevan-documents");
        // Communication threads get a session on the scripted drive instead of a real port. The
        // lambda holds this fixture, so TearDown must take the factory out again before the
        // fixture is gone.
        previousFactory = InstallComThreadFactory(
            [this](bool) -> DrevanComThread*
            { return new DrevanComThread(std::make_unique<testsupport::ScriptedSession>(drive)); });
        // Installed before any document is opened. A test that resets the services loses this
        // loader too and gets the document's own one.
        DrevanDocumentServices::Get().loadParameterFile = &LoadForTest;
        manager = new qzx::DocManager;
        templates = CreateDocumentTemplates(manager);
    }
    void TearDown() override
    {
        // The services may hold lambdas with references to locals of the test body, which no
        // longer exist here. They must go before the documents close, because closing calls the
        // services.
        DrevanDocumentServices::Reset();
        // With the modified mark cleared and hasModifiedData answering false, neither the save
        // question nor the write question comes up while the remaining documents close.
        for (wxDocument* document : GetDocuments())
            document->Modify(false);
        DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return false; };
        manager->CloseDocuments(true);
        DrevanDocumentServices::Reset();
        for (qzx::DocFrame* frame : qzx::DocFrame::GetFrames())
        {
            // The frames let go of the manager first, since Destroy deletes them later, possibly
            // after other events have run.
            frame->ResetDocManager();
            frame->Destroy();
        }
        // Lets the deferred deletion of the frames happen while the manager still exists.
        for (int i = 0; i < 3; ++i)
            wxYield();
        delete manager;
        InstallComThreadFactory(previousFactory);
        // A processor set by a test is a local of that test, so the static pointer must not
        // outlive it.
        DrevanDocument::SetProcessor(nullptr);
        // Set returns the configuration that was active, which has to be deleted by whoever takes
        // it out.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(folder);
    }

    wxString Path(const wxString& name) const { return wxString(folder) + "/" + name; }
    // Copies the manager's list into a vector, so a caller can close documents while walking the
    // result.
    std::vector<wxDocument*> GetDocuments() const
    {
        std::vector<wxDocument*> documents;
        for (wxObject* object : manager->GetDocuments())
            documents.push_back(static_cast<wxDocument*>(object));
        return documents;
    }
    // The silent flag makes the manager take the given path without a file dialog. The result is
    // null when the load fails.
    wxDocument* Open(const wxString& path) { return manager->CreateDocument(path, wxDOC_SILENT); }
    qzx::DocFrame* MainFrame() const
    {
        // There is no frame until the first document was opened, so the result may be null.
        return qzx::DocFrame::GetFrames().empty() ? nullptr : qzx::DocFrame::GetFrames().front();
    }
    // Closes the changed device document answering Discard twice: the write question, then the
    // save question, each asked once; no document is left.
    void CloseDiscardingBoth(wxDocument* device)
    {
        // The answers are used up in the order of the questions: the first goes to the write
        // question, the second to the save question.
        messages.QueueAnswer(wxID_CLOSE);
        messages.QueueAnswer(wxID_CLOSE);
        EXPECT_TRUE(manager->CloseDocument(device));
        const std::vector<qzx::MessageRequest> shown = messages.Take();
        // Exactly two boxes: a question asked twice would show up here as a third one.
        ASSERT_EQ(2u, shown.size());
        EXPECT_EQ("There are changed parameters. Write changed parameters to device?", shown[0].message);
        EXPECT_TRUE(shown[1].message.StartsWith("The Data has not been saved yet")) << shown[1].message;
        EXPECT_TRUE(GetDocuments().empty());
    }

    std::string folder;
    // Shared with the sessions the factory makes, so the drive stays alive as long as the fixture
    // or a session still uses it.
    std::shared_ptr<testsupport::ScriptedDrive> drive = testsupport::ScriptedSession::MakeDrive();
    ComThreadFactory previousFactory;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    qzx::DocManager* manager = nullptr;
    DocumentTemplates templates;
};
} // namespace

TEST_F(DocumentClassesTest, TemplatesComeInOrderWithTheirTexts)
{
    const wxList& list = manager->GetTemplates();
    ASSERT_EQ(5u, list.GetCount());
    // The position in the list matters, so the entries are compared pointer by pointer.
    const std::vector<wxDocTemplate*> expected{templates.all, templates.parameter, templates.motor,
                                               templates.scope, templates.download};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        auto* temp = static_cast<wxDocTemplate*>(list.Item(i)->GetData());
        EXPECT_EQ(expected[i], temp) << i;
        EXPECT_TRUE(temp->IsVisible()) << i;
    }
    EXPECT_EQ("*.inv;*.invmot;*.invscope", templates.all->GetFileFilter());
    // The template for all files serves just as a combined filter: it makes no document and claims
    // no path, which leaves the choice of the class to the four templates behind it.
    EXPECT_EQ(nullptr, templates.all->CreateDocument("x.inv"));
    EXPECT_FALSE(templates.all->FileMatchesTemplate("x.inv"));

    const TemplateTexts rows[] = {
        {templates.parameter, "inv files", "*.inv", "inv", "DREVAN"},
        {templates.motor, "invmot files", "*.invmot", "invmot", "DREVANMOTOR"},
        {templates.scope, "oscilloscope files", "*.invscope", "invscope", "DREVANOSCILLOSCOPE"},
        {templates.download, "parameter download files", "*.invdownload", "invdownload", "DREVANDOWNLOAD"},
    };
    for (const TemplateTexts& row : rows)
    {
        ExpectTemplateTexts(row);
        EXPECT_EQ("DREVAN View", row.temp->GetViewName());
        EXPECT_TRUE(row.temp->GetDirectory().empty());
    }
    EXPECT_TRUE(templates.parameter->FileMatchesTemplate("serial://COM3"));
    EXPECT_FALSE(templates.parameter->FileMatchesTemplate("xserial://COM3"));
    EXPECT_FALSE(templates.motor->FileMatchesTemplate("serial://COM3"));
}

// A language change brings other brand texts: the templates' descriptions, filters and default
// extensions follow them; the document type names stay.
TEST_F(DocumentClassesTest, TemplatesTakeTheBrandTextsOfANewLanguage)
{
    using namespace CatalogueTexts;
    struct Brand
    {
        qzx::ResText& text;
        const char* loaded;
    };
    const Brand brands[] = {{BrandName, "Umrichter"},
                            {BrandFiles, "Umrichter-Dateien"},
                            {BrandFileExtension, "umr"},
                            {BrandMotorFiles, "Motordateien"},
                            {BrandMotorFileExtension, "umrmot"},
                            {BrandScopeFiles, "Oszilloskop-Dateien"},
                            {BrandScopeFileExtension, "umrscope"},
                            {BrandDownloadFiles, "Parameter-Downloaddateien"},
                            {BrandDownloadFileExtension, "umrdownload"}};
    // The brand texts are global, so the loaded ones are kept and put back at the end. The checks
    // in between are non-fatal, so a wrong text does not skip the restoring.
    std::vector<wxString> previous;
    for (const Brand& brand : brands)
    {
        previous.push_back(brand.text.GetLoadedText());
        brand.text.SetLoadedText(brand.loaded);
    }
    // The combined filter is passed in by the caller; the other filters are expected to follow
    // their extension text, for example "umr" gives "*.umr".
    ApplyTemplateBrandTexts(templates, "*.umr;*.umrmot");

    // The description is put together around the brand name, so changing that one text is enough.
    EXPECT_EQ("all Umrichter files", templates.all->GetDescription());
    EXPECT_EQ("*.umr;*.umrmot", templates.all->GetFileFilter());
    const TemplateTexts rows[] = {
        {templates.parameter, "Umrichter-Dateien", "*.umr", "umr", "DREVAN"},
        {templates.motor, "Motordateien", "*.umrmot", "umrmot", "DREVANMOTOR"},
        {templates.scope, "Oszilloskop-Dateien", "*.umrscope", "umrscope", "DREVANOSCILLOSCOPE"},
        {templates.download, "Parameter-Downloaddateien", "*.umrdownload", "umrdownload", "DREVANDOWNLOAD"},
    };
    for (const TemplateTexts& row : rows)
        ExpectTemplateTexts(row);
    for (size_t i = 0; i < previous.size(); ++i)
        brands[i].text.SetLoadedText(previous[i]);
}

TEST_F(DocumentClassesTest, EachKindOpensWithItsClass)
{
    WriteKindFile(Path("a.inv"), &InitParameterFileKind);
    WriteKindFile(Path("a.invmot"), &InitMotorFileKind);
    WriteKindFile(Path("a.invdownload"), &InitUpdateFileKind);
    WriteKindFile(Path("a.invscope"), &InitScopeFileKind); // a scope file without a recording

    struct Row
    {
        wxString name;
        wxClassInfo* type;
    };
    const Row rows[] = {
        {"a.inv", wxCLASSINFO(DrevanDocument)},
        {"a.invmot", wxCLASSINFO(DrevanMotorDocument)},
        {"a.invdownload", wxCLASSINFO(drevanDownloadDocument)},
        {"a.invscope", wxCLASSINFO(DrevanOscilloscopeDocument)},
    };
    // Every file goes through the manager, which picks the class by the extension. The document is
    // closed at the end of each round, so the next one starts with an empty main frame.
    for (const Row& row : rows)
    {
        wxDocument* document = Open(Path(row.name));
        ASSERT_NE(nullptr, document) << row.name;
        EXPECT_TRUE(document->IsKindOf(row.type)) << row.name;
        auto* inverter = dynamic_cast<InverterDocument*>(document);
        ASSERT_NE(nullptr, inverter);
        EXPECT_EQ(InverterDocument::kStateReady, inverter->GetState()) << row.name;
        EXPECT_TRUE(inverter->GetPort().empty()) << row.name;
        EXPECT_EQ(MainFrame(), inverter->GetDocumentWindow()) << row.name;
        // The title must begin with the bare file name, without its folder, followed by " - ".
        EXPECT_TRUE(MainFrame()->GetTitle().StartsWith(row.name + " - ")) << MainFrame()->GetTitle();
        EXPECT_EQ("InverterViewMain", document->GetFirstView()->GetViewName());
        EXPECT_TRUE(document->GetFirstView()->IsKindOf(wxCLASSINFO(InverterViewMain)));
        ASSERT_TRUE(manager->CloseDocument(document));
    }
    EXPECT_TRUE(messages.Messages().empty());

    wxDocument* device = Open("serial://COM3");
    ASSERT_NE(nullptr, device);
    ASSERT_TRUE(device->IsKindOf(wxCLASSINFO(DrevanDocument)));
    EXPECT_EQ("COM3", static_cast<DrevanDocument*>(device)->GetPort());
    EXPECT_EQ(device, MainFrame()->GetDocument());
    // All five documents used one frame; opening another document must not add a second.
    EXPECT_EQ(1u, qzx::DocFrame::GetFrames().size());
}

TEST_F(DocumentClassesTest, SimulatorRuleTakesTheUpperCasedNameWithoutFolder)
{
    // A real folder that carries the marker in its name, to show that the folder part of a path
    // does not make a simulator.
    ASSERT_TRUE(wxFileName::Mkdir(Path("@SIMULATOR@")));
    struct Row
    {
        wxString name;
        bool simulator;
    };
    const Row rows[] = {
        {"@simulator@test.inv", true},    {"@SIMULATOR@.inv", true},     {"x@SIMULATOR@.inv", false},
        {"@SIMULATOR@/plain.inv", false}, {"@SIMULATOR@.invmot", false},
    };
    DrevanSimulator& simulator = DrevanSimulator::GetInstance();
    for (const Row& row : rows)
    {
        const wxString path = Path(row.name);
        WriteKindFile(path, row.name.EndsWith("mot") ? &InitMotorFileKind : &InitParameterFileKind);
        wxDocument* document = Open(path);
        ASSERT_NE(nullptr, document) << row.name;
        auto* inverter = dynamic_cast<InverterDocument*>(document);
        EXPECT_EQ(row.simulator, inverter->IsSimulator()) << row.name;
        EXPECT_EQ(row.simulator, simulator.IsTimerRunning()) << row.name;
        // A plain file has no communication thread, whereas a simulated drive runs one like a
        // connected device.
        EXPECT_EQ(row.simulator, inverter->HasComThread()) << row.name;
        ASSERT_TRUE(manager->CloseDocument(document));
        // The simulator is a single shared instance. If closing left its timer running, the check
        // for the next plain file would fail.
        EXPECT_FALSE(simulator.IsTimerRunning()) << row.name;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DocumentClassesTest, ProcessorWaitsForTheNextSimulatorFile)
{
    CountingProcessor processor;
    DrevanDocument::SetProcessor(&processor);
    WriteKindFile(Path("plain.inv"), &InitParameterFileKind);
    WriteKindFile(Path("@SIMULATOR@demo.inv"), &InitParameterFileKind);

    wxDocument* plain = Open(Path("plain.inv"));
    ASSERT_NE(nullptr, plain);
    // A plain file does not use the processor up: it stays installed and waits.
    EXPECT_TRUE(processor.processed.empty());
    EXPECT_EQ(&processor, DrevanDocument::GetProcessor());
    ASSERT_TRUE(manager->CloseDocument(plain));

    wxDocument* simulated = Open(Path("@SIMULATOR@demo.inv"));
    ASSERT_NE(nullptr, simulated);
    EXPECT_EQ(std::vector<InverterDocument*>{static_cast<InverterDocument*>(simulated)}, processor.processed);
    // The processor is taken out once a simulator file has used it, so it serves one document.
    EXPECT_EQ(nullptr, DrevanDocument::GetProcessor());
}

TEST_F(DocumentClassesTest, FileDocumentLevelsSwitchSaving)
{
    manager->AssociateTemplate(templates.download); // already associated: nothing changes
    WriteKindFile(Path("high.invdownload"), &InitUpdateFileKind,
                  [](qzx::ParameterObjectVector& objects) {
                      // This property raises the level of the document to 5. The files written
                      // without it are expected at level 3.
                      objects.CreateAndSetProperty(0xF0001, "pwl_user", wxVariant(5L), SetMode::AssignOrAdd);
                  });
    WriteKindFile(Path("plain.invdownload"), &InitUpdateFileKind);
    WriteKindFile(Path("motor.invmot"), &InitMotorFileKind);

    struct Row
    {
        wxString name;
        int appLevel;
        int documentLevel;
        bool saveEnabled;
    };
    // Saving needs an application level that reaches the document's level, and equality is enough:
    // 2 against 5 is refused, 5 against 5 allowed. The same files are opened under both levels, so
    // nothing but the level makes the difference.
    const Row rows[] = {
        {"high.invdownload", 2, 5, false},  {"high.invdownload", 5, 5, true},
        {"plain.invdownload", 2, 3, false}, {"plain.invdownload", 3, 3, true},
        {"motor.invmot", 2, 3, false},      {"motor.invmot", 3, 3, true},
    };
    for (const Row& row : rows)
    {
        // Set before the document is opened, so the level already holds while it loads.
        services.accessLevel = row.appLevel;
        wxDocument* document = Open(Path(row.name));
        ASSERT_NE(nullptr, document) << row.name;
        auto* inverter = static_cast<InverterDocument*>(document);
        EXPECT_EQ(row.documentLevel, inverter->GetDocumentAccessLevel()) << row.name << " " << row.appLevel;
        EXPECT_EQ(row.saveEnabled, inverter->IsSaveEnabled()) << row.name << " " << row.appLevel;
        EXPECT_EQ(row.saveEnabled, inverter->IsSaveAsEnabled()) << row.name << " " << row.appLevel;
        ASSERT_TRUE(manager->CloseDocument(document));
    }
}

TEST_F(DocumentClassesTest, FailedLoadLeavesTheMainFrameEmptyWithOnlyTheLoadsBox)
{
    // The name picks the parameter class while the content is a motor container, so the loader
    // refuses the file.
    WriteKindFile(Path("wrongkind.inv"), &InitMotorFileKind);
    EXPECT_EQ(nullptr, Open(Path("wrongkind.inv")));
    EXPECT_TRUE(GetDocuments().empty());
    // The frame was made for the document and stays after the failure, but it must hold neither
    // the document nor a view.
    ASSERT_NE(nullptr, MainFrame());
    EXPECT_EQ(nullptr, MainFrame()->GetDocument());
    EXPECT_EQ(nullptr, MainFrame()->GetView());
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    // The box of the loader is the one report; the manager must not add its own about the same
    // failure.
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].message.StartsWith("load failed"));
}

TEST_F(DocumentClassesTest, UnchangedDeviceDocumentClosesUnasked)
{
    wxDocument* device = Open("serial://COM3");
    ASSERT_NE(nullptr, device);
    // Set by hand, as no parameter read runs in this test that would bring the document to the
    // ready state.
    static_cast<InverterDocument*>(device)->SetReady();
    EXPECT_TRUE(manager->CloseDocument(device));
    EXPECT_TRUE(GetDocuments().empty());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DocumentClassesTest, ChangedReadyDeviceDocumentAsksEachQuestionOnce)
{
    // This answer brings up the write question, and the modified mark set below brings up the save
    // question. Both sources are needed for the two questions.
    DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return true; };
    int resets = 0;
    DrevanDocumentServices::Get().resetManualControl = [&resets](InverterDocument&) { ++resets; };
    wxDocument* device = Open("serial://COM3");
    ASSERT_NE(nullptr, device);
    static_cast<InverterDocument*>(device)->SetReady();
    device->Modify(true);

    messages.QueueAnswer(wxID_ABORT);
    EXPECT_FALSE(manager->CloseDocument(device));
    ASSERT_EQ(1u, GetDocuments().size());
    std::vector<qzx::MessageRequest> shown = messages.Take();
    // Abort at the first question ends the close at once, so the save question is not reached.
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("There are changed parameters. Write changed parameters to device?", shown[0].message);
    EXPECT_NE(0u, shown[0].style & MSG_ESCAPE_THIRD);
    EXPECT_EQ(device, MainFrame()->GetDocument());

    // Closing the box without a choice keeps the document as well.
    EXPECT_FALSE(manager->CloseDocument(device));
    // A refused close is not remembered: the next attempt starts with the write question again.
    EXPECT_EQ(1u, messages.Take().size());
    EXPECT_EQ(1u, GetDocuments().size());

    // Discard the writing, then discard the changes: two questions, each once.
    CloseDiscardingBoth(device);
    EXPECT_EQ(nullptr, MainFrame()->GetDocument());
    // Three attempts were made and manual control was reset once, so a close that is refused must
    // leave it alone.
    EXPECT_EQ(1, resets);
}

TEST_F(DocumentClassesTest, WriteThatFailsVetoesTheClose)
{
    DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return true; };
    int writes = 0;
    DrevanDocumentServices::Get().writeToDevice = [&writes](InverterDocument&, wxWindow*)
    {
        ++writes;
        // The first write reports Cancel and the second OK, so one function plays both the failing
        // and the working device.
        return writes == 1 ? static_cast<int>(wxID_CANCEL) : static_cast<int>(wxID_OK);
    };
    wxDocument* device = Open("serial://COM3");
    ASSERT_NE(nullptr, device);
    static_cast<InverterDocument*>(device)->SetReady();

    messages.QueueAnswer(wxID_SAVE);
    // The user chose to write and the write did not happen. Closing now would lose the values, so
    // the document stays.
    EXPECT_FALSE(manager->CloseDocument(device));
    EXPECT_EQ(1u, GetDocuments().size());
    messages.QueueAnswer(wxID_SAVE);
    EXPECT_TRUE(manager->CloseDocument(device));
    EXPECT_EQ(2, writes);
    // One box for each attempt: the document itself is not marked modified, so no save question
    // follows the successful write.
    EXPECT_EQ(2u, messages.Take().size());
    EXPECT_TRUE(GetDocuments().empty());
}

TEST_F(DocumentClassesTest, ShippedSimulatorFileOpensAsTheSimulatedDrive)
{
    const wxString demo =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/files/@SIMULATOR@.inv";
    ASSERT_TRUE(wxFileExists(demo)) << demo;
    int prepared = 0;
    DrevanDocumentServices::Get().prepareSimulatorDocument = [&prepared](InverterDocument&) { ++prepared; };
    // For a real device this answer would bring up the write question. The simulator must close
    // unasked in spite of it.
    DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return true; };

    wxDocument* document = Open(demo);
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(document->IsKindOf(wxCLASSINFO(DrevanDocument)));
    auto* simulated = static_cast<DrevanDocument*>(document);
    // The port is a fixed name instead of a COM port, and the simulator is recognised although the
    // file came from disk like any other.
    EXPECT_EQ("Simulator", simulated->GetPort());
    EXPECT_TRUE(simulated->IsSimulator());
    EXPECT_EQ(InverterDocument::kStateReady, simulated->GetState());
    // The preparation must run once for the opened file, not again when the document becomes
    // ready.
    EXPECT_EQ(1, prepared);
    EXPECT_EQ(-50.0, simulated->GetDouble(0x60049, "scale_lo", 0));
    EXPECT_EQ(50.0, simulated->GetDouble(0x60049, "scale_hi", 0));
    EXPECT_TRUE(DrevanSimulator::GetInstance().IsTimerRunning());

    // The simulator's model was handed the file's motor: its maximum frequency.
    EXPECT_EQ(50.0f, DrevanSimulator::GetInstance().GetMaximumFrequency());

    // Changed values of the simulated drive are not asked about.
    document->Modify(true);
    EXPECT_TRUE(manager->CloseDocument(document));
    EXPECT_FALSE(DrevanSimulator::GetInstance().IsTimerRunning());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DocumentClassesTest, ShippedSimulatorFileIsALiveDriveWithTheDocumentsOwnServices)
{
    // Also takes out the loader installed by SetUp, so this test runs the real load, unlike the
    // test before it.
    DrevanDocumentServices::Reset(); // the device document's own load and preparation
    const wxString demo =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/files/@SIMULATOR@.inv";
    wxDocument* document = Open(demo);
    ASSERT_NE(nullptr, document);
    auto* simulated = static_cast<DrevanDocument*>(document);
    EXPECT_EQ(InverterDocument::kStateReady, simulated->GetState());
    // The communication thread makes the connection after the document is ready.
    EXPECT_TRUE(WaitFor([simulated] { return simulated->IsConnected(); }));
    EXPECT_TRUE(simulated->HasObject(0xD005D));
    EXPECT_TRUE(simulated->HasObject(0xD005E));
    EXPECT_NE(0.0, simulated->GetDouble(0x60049, "scale_hi", 0));

    // As a refresh timer would: the actual frequency every 200 ms until a reply changed it.
    wxEvtHandler listener;
    std::vector<double> seen;
    // The handler notes the value at the moment of each notice, so a change stays visible in the
    // list even if the value later returns to the old one.
    listener.Bind(wxEVT_COMMAND_ENTER,
                  [&](wxCommandEvent&) { seen.push_back(simulated->GetDouble(0x60049, "value", 0)); });
    simulated->RegisterListener(&listener, 6001, 0x60049);
    // The file may hold a value of its own, so the test waits for a value that differs from this
    // one, not for a certain number.
    const double before = simulated->GetDouble(0x60049, "value", 0);
    // Zero makes the first pass through the condition send a request at once instead of waiting
    // 200 ms.
    wxLongLong lastRequest = 0;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            // The condition is run again and again while waiting. Without this limit each pass
            // would send another request.
            if (wxGetLocalTimeMillis() - lastRequest >= 200)
            {
                simulated->RequestValue(0x60049);
                lastRequest = wxGetLocalTimeMillis();
            }
            return std::any_of(seen.begin(), seen.end(), [&](double value) { return value != before; });
        }))
        << seen.size() << " notices, value " << before;
    // The listener is a local, so the document must forget it before the test ends.
    simulated->UnregisterListener(&listener);

    EXPECT_TRUE(manager->CloseDocument(document));
    EXPECT_FALSE(DrevanSimulator::GetInstance().IsTimerRunning());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DocumentClassesTest, ScopeFileWithABrokenRecordingIsRefusedWithE1302)
{
    // Both objects live on the stack of the test and the service hands out a pointer to them, so
    // they have to outlive every use by a document.
    qz::ScopeRawData raw;
    ScopeDisplayData scope(raw);
    DrevanDocumentServices::Get().scopeData = [&scope](InverterDocument&) { return &scope; };
    FileKind kind;
    InitScopeFileKind(kind);
    qzxEncodedXMLFile file(kind);
    file.Reset();
    // The element is there but empty, which is an error. A scope file without this element opens
    // normally, as the test of the kinds shows.
    file.root.AddChild("ScopeRoot"); // a recording without channels or samples
    ASSERT_EQ(kEncodedFileOk, file.Save(Path("broken.invscope")).code);
    WriteKindFile(Path("parameters.invscope"), &InitParameterFileKind); // another kind's container

    EXPECT_EQ(nullptr, Open(Path("broken.invscope")));
    EXPECT_EQ(nullptr, Open(Path("parameters.invscope")));
    EXPECT_TRUE(GetDocuments().empty());
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("E1302 Unable to get scope data from file!", shown[0].message);
    // For the container of another kind the wording is left open; it is enough that the user is
    // told something.
    EXPECT_FALSE(shown[1].message.empty());
    EXPECT_EQ(nullptr, MainFrame()->GetDocument());
}

TEST_F(DocumentClassesTest, SavingUsesTheKindsSaveAndClearsTheMarks)
{
    std::vector<wxString> saves;
    int marked = 0;
    DrevanDocumentServices& documentServices = DrevanDocumentServices::Get();
    // Makes a save function that notes its kind. The kind is captured by value because the
    // parameter is gone when the save runs, whereas the list is captured by reference so that all
    // savers fill the same one.
    const auto record = [&saves](const wxString& kind)
    {
        return [&saves, kind](InverterDocument&, const wxString&)
        {
            saves.push_back(kind);
            return true;
        };
    };
    documentServices.saveParameterFile = record("parameter");
    documentServices.saveMotorFile = record("motor");
    documentServices.saveUpdateFile = record("update");
    documentServices.saveScopeFile = record("scope");
    documentServices.markSaved = [&marked](InverterDocument&) { ++marked; };

    // Owns its document through a unique_ptr, so rows cannot be copied. The array is built in
    // place and the loop goes over references.
    struct Row
    {
        std::unique_ptr<InverterDocument> document;
        const char* save;
        int marks;
    };
    auto online = std::make_unique<DrevanDocument>();
    // The port makes this document an online one. Saving it writes a file but does not mark the
    // parameters as saved, so its row expects 0 marks where the offline document expects 1.
    online->SetPort("COM3");
    Row rows[] = {
        {std::make_unique<DrevanDocument>(), "parameter", 1},
        {std::move(online), "parameter", 0},
        {std::make_unique<DrevanMotorDocument>(), "motor", 1},
        {std::make_unique<drevanDownloadDocument>(), "update", 1},
        {std::make_unique<DrevanOscilloscopeDocument>(), "scope", 0},
    };
    for (Row& row : rows)
    {
        saves.clear();
        // List and counter start anew for each row; otherwise the results of earlier rows would be
        // added to this one.
        marked = 0;
        row.document->Modify(true);
        // No file appears at this path, since the installed savers just take notes.
        EXPECT_TRUE(row.document->OnSaveDocument(Path("x")));
        EXPECT_EQ(std::vector<wxString>{row.save}, saves);
        EXPECT_EQ(row.marks, marked) << row.save;
        EXPECT_FALSE(row.document->IsModified());
    }

    // A failed save leaves the document modified.
    documentServices.saveMotorFile = [](InverterDocument&, const wxString&) { return false; };
    DrevanMotorDocument motor;
    motor.Modify(true);
    EXPECT_FALSE(motor.OnSaveDocument(Path("x")));
    EXPECT_TRUE(motor.IsModified());
}

// A close that cannot be refused (the session ends): neither question offers an Abort it could not
// keep, a write that did not happen asks again, and a box closed without a choice lets the close go on.
TEST_F(DocumentClassesTest, AForcedCloseAsksWithoutAbortAndGoesOn)
{
    DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return true; };
    int writes = 0;
    DrevanDocumentServices::Get().writeToDevice = [&writes](InverterDocument&, wxWindow*)
    {
        ++writes;
        // The write fails every time it is tried, so the close can go on just because the question
        // is finally dismissed.
        return static_cast<int>(wxID_CANCEL);
    };
    wxDocument* device = Open("serial://COM3");
    ASSERT_NE(nullptr, device);
    auto* inverter = static_cast<InverterDocument*>(device);
    inverter->SetReady();
    device->Modify(true);
    // Tells the document that it cannot refuse. The manager gets its own force flag in the call
    // below.
    inverter->SetCloseForced(true);

    // Save starts a write that fails, so the write question comes again. The first Cancel
    // dismisses that one and the second dismisses the save question, which makes three boxes for
    // one write.
    messages.QueueAnswer(wxID_SAVE);
    messages.QueueAnswer(wxID_CANCEL);
    messages.QueueAnswer(wxID_CANCEL);
    EXPECT_TRUE(manager->CloseDocument(device, true));
    EXPECT_EQ(1, writes);
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("There are changed parameters. Write changed parameters to device?", shown[0].message);
    EXPECT_EQ(shown[0].message, shown[1].message);
    EXPECT_EQ("The Data has not been saved yet. Do you want to save the data?", shown[2].message);
    for (const qzx::MessageRequest& request : shown)
    {
        EXPECT_EQ(0u, request.style & MSG_ESCAPE_THIRD) << request.message;
        // The third label belongs to the button for Abort. It must be empty as well, or the box
        // would still offer a way to stop the close.
        EXPECT_TRUE(request.labels[2].empty()) << request.message << ": " << request.labels[2];
    }
    EXPECT_TRUE(GetDocuments().empty());
}

TEST_F(DocumentClassesTest, ChangedFileDocumentAsksTheSaveQuestionOnce)
{
    // Level 3 is what a motor file needs to be saved, so the document is one whose changes can be
    // kept.
    services.accessLevel = 3;
    WriteKindFile(Path("motor.invmot"), &InitMotorFileKind);
    wxDocument* motor = Open(Path("motor.invmot"));
    ASSERT_NE(nullptr, motor);
    motor->Modify(true);

    messages.QueueAnswer(wxID_ABORT);
    // Abort keeps the document and its modified mark, so the second attempt asks again and can be
    // answered with Discard.
    EXPECT_FALSE(manager->CloseDocument(motor));
    EXPECT_EQ(1u, messages.Take().size());
    messages.QueueAnswer(wxID_CLOSE);
    EXPECT_TRUE(manager->CloseDocument(motor));
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(1u, shown.size());
    // A file document is asked about by its name and there is no write question, unlike with a
    // device.
    EXPECT_EQ("File 'motor.invmot' has changed. Do you want to save changes?", shown[0].message);
    EXPECT_TRUE(GetDocuments().empty());
}

namespace
{
// The same manager and templates with the program's main frame behind the main view.
class DocumentClassesInMainFrameTest : public DocumentClassesTest
{
protected:
    // The leading :: before MainFrame is needed in this class, because the inherited method
    // MainFrame() hides the class of that name.
    void SetUp() override
    {
        // The base comes first, as it makes the manager and the templates that the frame is later
        // created for.
        DocumentClassesTest::SetUp();
        wxTheApp->SetAppDisplayName("DREVANpc");
        ::MainFrame::GetParts() = ::MainFrame::Parts();
        InverterViewMain::Access().getOrCreate = [](wxDocManager* docManager) -> qzx::DocFrame*
        {
            ::MainFrame* frame = ::MainFrame::GetOrCreate(docManager);
            frame->Move(FreshFramePosition());
            frame->Show();
            return frame;
        };
        InverterViewMain::Access().updateDocumentState = [](qzx::DocFrame* frame)
        {
            // The hook is given the general frame type; a frame of another class is left alone.
            if (auto* main = dynamic_cast<::MainFrame*>(frame))
                main->UpdateDocumentState();
        };
    }
    void TearDown() override
    {
        // The frames let go of their documents before the base closes those documents and destroys
        // the frames.
        for (::MainFrame* frame : ::MainFrame::GetMainFrames())
            frame->SetDocument(nullptr);
        DocumentClassesTest::TearDown();
        // The hooks stay in place until the base has closed the documents, whose views may still
        // call them.
        InverterViewMain::ResetAccess();
        ::MainFrame::GetParts() = ::MainFrame::Parts();
    }

    ::MainFrame* TheMainFrame() const
    {
        const std::vector<::MainFrame*> frames = ::MainFrame::GetMainFrames();
        // Null unless there is exactly one main frame, so a second frame opened by mistake fails
        // the tests as clearly as a missing one.
        return frames.size() == 1 ? frames.front() : nullptr;
    }
};
} // namespace

TEST_F(DocumentClassesInMainFrameTest, EachKindAndTheDeviceOpenWithTheirClassInTheMainFrame)
{
    WriteKindFile(Path("a.inv"), &InitParameterFileKind);
    WriteKindFile(Path("a.invmot"), &InitMotorFileKind);
    WriteKindFile(Path("a.invdownload"), &InitUpdateFileKind);
    WriteKindFile(Path("a.invscope"), &InitScopeFileKind);

    struct Row
    {
        wxString path;
        wxClassInfo* type;
    };
    // The rows hold complete paths here, because the last one is a device address that must not be
    // put into the test folder.
    const Row rows[] = {
        {Path("a.inv"), wxCLASSINFO(DrevanDocument)},
        {Path("a.invmot"), wxCLASSINFO(DrevanMotorDocument)},
        {Path("a.invdownload"), wxCLASSINFO(drevanDownloadDocument)},
        {Path("a.invscope"), wxCLASSINFO(DrevanOscilloscopeDocument)},
        {"serial://COM3", wxCLASSINFO(DrevanDocument)},
    };
    for (const Row& row : rows)
    {
        wxDocument* document = Open(row.path);
        ASSERT_NE(nullptr, document) << row.path;
        EXPECT_TRUE(document->IsKindOf(row.type)) << row.path;
        ::MainFrame* frame = TheMainFrame();
        ASSERT_NE(nullptr, frame) << row.path;
        EXPECT_EQ(document, frame->GetDocument()) << row.path;
        EXPECT_EQ(frame, static_cast<InverterDocument*>(document)->GetDocumentWindow()) << row.path;
        // The frame shows a file at once; a device it connects to first (not in this test).
        if (!static_cast<InverterDocument*>(document)->IsOnline())
        {
            frame->UpdateDocumentState();
            wxYield();
        }
        ASSERT_TRUE(manager->CloseDocument(document)) << row.path;
        // Compared with the frame found before the close, so a frame that was destroyed and made
        // anew would be noticed.
        EXPECT_EQ(frame, TheMainFrame()) << "the main frame stays after " << row.path;
        EXPECT_EQ(nullptr, frame->GetDocument()) << row.path;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DocumentClassesInMainFrameTest, FailedLoadLeavesTheMainFrameEmptyWithOnlyTheLoadsBox)
{
    WriteKindFile(Path("wrongkind.inv"), &InitMotorFileKind);
    EXPECT_EQ(nullptr, Open(Path("wrongkind.inv")));
    // Runs events that are still queued, so a box or an update that comes late is included in the
    // checks below.
    wxYield();
    EXPECT_TRUE(GetDocuments().empty());
    ::MainFrame* frame = TheMainFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(nullptr, frame->GetDocument());
    EXPECT_EQ(nullptr, frame->GetView());
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_TRUE(shown[0].message.StartsWith("load failed")) << shown[0].message;
}

TEST_F(DocumentClassesInMainFrameTest, ChangedReadyDeviceDocumentAsksEachQuestionOnce)
{
    DrevanDocumentServices::Get().hasModifiedData = [](const InverterDocument&) { return true; };
    wxDocument* device = Open("serial://COM3");
    ASSERT_NE(nullptr, device);
    static_cast<InverterDocument*>(device)->SetReady();
    device->Modify(true);
    ::MainFrame* frame = TheMainFrame();
    ASSERT_NE(nullptr, frame);
    // Brings the frame into the state for a ready document first, so the questions are asked with
    // the window in use.
    frame->UpdateDocumentState();

    messages.QueueAnswer(wxID_ABORT);
    EXPECT_FALSE(manager->CloseDocument(device));
    ASSERT_EQ(1u, GetDocuments().size());
    std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("There are changed parameters. Write changed parameters to device?", shown[0].message);
    // After the refused close the frame must still show the document, not an emptied window.
    EXPECT_EQ(device, frame->GetDocument());

    CloseDiscardingBoth(device);
    EXPECT_EQ(frame, TheMainFrame());
    // The discarded document is gone from the frame, while the frame itself stays open.
    EXPECT_EQ(nullptr, frame->GetDocument());
}

TEST_F(DocumentClassesTest, NewDocumentIsReadyWithTheStandardSchematic)
{
    // The schematic is a file next to the executable. Checking for it first separates a missing
    // file from an error in the document.
    ASSERT_TRUE(wxFileName::FileExists(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() +
                                       "/schematics/standard.xml"));
    // The template is called directly instead of through the manager, so the step the manager
    // would add has to be made by hand below.
    wxDocument* created = templates.parameter->CreateDocument(wxEmptyString, wxDOC_NEW);
    auto* document = dynamic_cast<InverterDocument*>(created);
    ASSERT_NE(nullptr, document);
    // What the manager runs for a new document after the template made it.
    ASSERT_TRUE(document->OnNewDocument());
    EXPECT_EQ("schematics/standard.xml", document->GetSchematicFileName());
    EXPECT_EQ(InverterDocument::kStateReady, document->GetState());
    // Outside the program there is no application document manager.
    EXPECT_EQ(nullptr, GetDocManager());
}
