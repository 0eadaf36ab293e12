#include "app/DREVANpc.h"

#include "app/docview/InverterViewMain.h"
#include "frames/MainFrame.h"
#include "frames/SettingsFileNotice.h"

#include "app/document/ControlWarning.h"
#include "app/document/DifferentDataSetsQuestion.h"
#include "app/docview/DocumentTemplates.h"
#include "app/FilePathSetting.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewParameter.h"
#include "app/PortHistory.h"

#include "app/core/AccessLevels.h"
#include "app/core/startup/AppFolders.h"
#include "app/core/BrandTextLookup.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/startup/BatchMessagePresenter.h"
#include "app/core/startup/CommandLineTable.h"
#include "app/core/startup/PortArgument.h"
#include "app/core/startup/QuietMessagePresenter.h"
#include "app/core/startup/ReportErrorLine.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/ConsoleMessagePresenter.h"
#include "common.wx/base/texts/LanguageFiles.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/ResTextError.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "common.wx/gui/docview/DocManager.h"
#include "device/DeviceServices.h"
#include "device/simulator/DrevanSimulator.h"
#include "params/DifferentParameterValuesDialog.h"
#include "frames/document/ParameterFrame.h"
#include "params/WriteParametersDialog.h"
#include "program/WindowRules.h"
#include "program/core/AssertionReport.h"
#include "service/ControlWarningDialog.h"

#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// What device access uses of the program.
class AppDeviceServices final : public DeviceServices
{
public:
    explicit AppDeviceServices(const DREVANpc& app) : m_app(app) {}

    void ReportError(const wxString& message, wxWindow* parent) override { ::ReportError(parent, message); }
    void ShowErrorMessage(const wxString& message, wxWindow* parent) override
    {
        ::ShowErrorMessage(parent, message);
    }
    int GetAccessLevel() const override { return m_app.GetAccessLevel(); }
    wxString GetDeveloperFilePath(const wxString& fileName) const override
    {
        return ::GetDeveloperFilePath(fileName);
    }
    bool IsBatch() const override { return m_app.IsBatch(); }

private:
    const DREVANpc& m_app;
};

// $1 the file, $2 the description of its kind, $3 the name of the level from which it opens.
qzx::ResTextError
    FileNeedsAccessLevel("DREVANpc", "file.access level",
                         "The file '$1' was not opened: $2 need the access level '$3' or higher.");

// A refused command line goes to standard error whether or not a console is attached.
void WriteStandardError(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), stderr);
    if (!text.EndsWith(wxS("\n")))
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The program's name for the configuration and the console: Brand "Name", else the application's.
wxString BrandName()
{
    const wxString name = FindBrandText(wxS("Name"));
    return name.empty() ? wxTheApp->GetAppName() : name;
}

// The boxes of the start before the quiet switch is known.
std::unique_ptr<qzx::MessageRecorder>& HeldRecorder()
{
    static std::unique_ptr<qzx::MessageRecorder> recorder;
    return recorder;
}

// Ends the holding (the presenter before it is current again) and returns the held boxes.
std::vector<qzx::MessageRequest> TakeHeldMessages()
{
    std::vector<qzx::MessageRequest> held;
    if (HeldRecorder())
        held = HeldRecorder()->Take();
    HeldRecorder().reset();
    return held;
}

void PresentMessages(const std::vector<qzx::MessageRequest>& requests, qzx::MessagePresenter& presenter)
{
    for (const qzx::MessageRequest& request : requests)
        presenter.Present(request);
}
} // namespace

DREVANpc::DREVANpc() : m_maxAccessLevel(kMaxAccessLevel), m_accessLevel(kDefaultAccessLevel) {}

DREVANpc::~DREVANpc() = default;

DREVANpc* DREVANpc::Find()
{
    return dynamic_cast<DREVANpc*>(wxApp::GetInstance());
}

bool DREVANpc::OnInit()
{
    PrepareStart();
    switch (ReadArguments())
    {
    case StartStep::Refused:
        // Every failure ends with status 1; OnRun returns it without a main loop.
        SetErrorExitCode();
        return true;
    case StartStep::Done:
        return true; // OnRun ends the run with the exit code
    case StartStep::Go:
        break;
    }

    wxInitAllImageHandlers();
    m_maxAccessLevel = kMaxAccessLevel;
    m_accessLevel = kDefaultAccessLevel;
    LoadSettings();
    ApplyBrandTexts();
    m_runLoop = OpenMainWindow();
    return true;
}

void DREVANpc::PrepareStart()
{
    // A failed assertion is reported on the error stream and the program goes on: no box offers
    // the user to stop it.
    InstallAssertionReport();
    wxLog::EnableLogging(false);
    m_exitCode = 0;
    AttachParentConsole();

    // Without the system's locale (LANG=C, a locale not installed) the program runs in English.
    m_locale = std::make_unique<wxLocale>();
    m_locale->Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);

    // No box before the dialog presenter; the boxes of the language files wait for the quiet switch.
    qzx::DialogMessagePresenter::Install();
    // Dialogs above the windows they block, keys where they were typed for, Return ticks no box.
    InstallWindowRules();
    // The document asks before the first manual control through the service dialog.
    InstallControlWarning([](wxWindow* parent) { return ShowControlWarning(parent); });
    // The document writes to the drive through the write dialog; the ids written come back.
    InverterDocument::SetWriteDialogRunner(&WriteParametersDialog::Run);
    // The parameter views open parameter frames; saving differing data sets asks in the list dialog.
    InverterViewParameter::Maker() = [](wxWindow* parent, InverterDocument& document, int mode, int group,
                                        wxView* view) -> qzx::DocViewFrame*
    { return new ParameterFrame(parent, &document, view, mode, group, wxString(), wxS("frame")); };
    InstallDifferentDataSetsRunner(&DifferentParameterValuesDialog::Ask);
    HeldRecorder() = std::make_unique<qzx::MessageRecorder>();
    ReloadBrandTexts();
    qzx::SetAppConfigNames(BrandName(), FindBrandText(wxS("Vendor")));
    wxConfigBase* config = qzx::CreateAppConfig();
    InitLanguage(nullptr);
    // In the language just read.
    SettingsFileNotice::Watch(config);
}

DREVANpc::StartStep DREVANpc::ReadArguments()
{
    std::vector<wxString> commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine.push_back(argv[i]);
    const CommandLineParse parse = ParseCommandLine(commandLine);
    // Without a window to come the held boxes go to the console.
    const std::vector<qzx::MessageRequest> held = TakeHeldMessages();
    qzx::ConsoleMessagePresenter console;
    if (!parse.accepted)
    {
        WriteStandardError(parse.errorText);
        PresentMessages(held, console);
        EndEarly();
        return StartStep::Refused;
    }
    m_arguments = parse.arguments;
    if (m_arguments.help)
    {
        WriteConsoleLine(wxString(parse.usage).Trim());
        PresentMessages(held, console);
        EndEarly();
        return StartStep::Done;
    }
    if (!m_arguments.language.empty())
    {
        PresentMessages(held, console);
        // A language without its files would make every later start half translated.
        bool missing = false;
        for (const wxString fileName : {wxS("text.csv"), wxS("brand.csv")})
            if (FindLanguage(m_arguments.language, fileName, true).empty())
            {
                WriteStandardError(
                    qzx::StandardTexts::ReadLanguageErrorResource.Format2(fileName, m_arguments.language));
                missing = true;
            }
        if (missing)
        {
            SetErrorExitCode();
            EndEarly();
            return StartStep::Done;
        }
        SaveLanguageId(m_arguments.language);
        WriteConsoleLine(BrandName() + wxS(": ") + m_arguments.language);
        EndEarly();
        return StartStep::Done;
    }

    m_services = std::make_unique<AppDeviceServices>(*this);
    m_previousServices = DeviceServices::Install(m_services.get());
    if (m_arguments.quiet)
        m_runPresenter = std::make_unique<QuietMessagePresenter>(qzx::MessagePresenter::Get());
    else if (m_arguments.batch)
        m_runPresenter = std::make_unique<BatchMessagePresenter>(qzx::MessagePresenter::Get());
    if (m_runPresenter)
        m_previousPresenter = qzx::MessagePresenter::Set(m_runPresenter.get());
    PresentMessages(held, qzx::MessagePresenter::Get());
    return StartStep::Go;
}

void DREVANpc::EndEarly()
{
    delete wxConfigBase::Set(nullptr);
    // Nothing may create the toolkit's own configuration file on the way out.
    wxConfigBase::DontCreateOnDemand();
}

bool DREVANpc::OpenMainWindow()
{
    m_docManager = new qzx::DocManager;
    m_templates = CreateDocumentTemplates(m_docManager);
    m_allFilesTemplate = m_templates.all;
    m_docTemplate = m_templates.parameter;
    m_downloadTemplate = m_templates.download;
    // Download files are a document kind of their own from the OEM level on.
    m_docManager->DisassociateTemplate(m_downloadTemplate);
    SetAccessLevel(m_accessLevel);
    if (wxConfigBase* config = wxConfigBase::Get(false))
        LoadFilePathSetting(*config, *m_docManager);
    // Document views find their main frame through the main frame's own functions.
    InverterViewMain::Access().getOrCreate = [](wxDocManager* manager) -> qzx::DocFrame*
    { return MainFrame::GetOrCreate(manager); };
    InverterViewMain::Access().updateDocumentState = [](qzx::DocFrame* frame)
    {
        if (auto* mainFrame = dynamic_cast<MainFrame*>(frame))
            mainFrame->UpdateDocumentState();
    };
    MainFrame* frame = MainFrame::GetOrCreate(m_docManager);
    if (!m_arguments.batchJob.IsEmpty())
        frame->SetBatchJob(&m_arguments.batchJob);
    SetTopWindow(frame);
    frame->Show();
    // Ports open as device documents, which the file history does not keep. The manager's own
    // warning for a path no template accepts goes to the switched-off log, so it is reported here.
    for (const wxString& file : m_arguments.files)
    {
        if (file.empty())
            continue;
        if (IsPortArgument(file))
        {
            m_docManager->CreateDocument(PortDevicePath(file), wxDOC_SILENT);
            if (wxFileHistory* history = m_docManager->GetFileHistory())
                RemovePortHistoryEntries(*history);
        }
        else if (!m_docManager->FindTemplateForPath(file))
        {
            // Below the OEM level (kDownloadAccessLevel) the download template is left out: such a
            // file is refused for the level, not as one that cannot be opened.
            if (m_downloadTemplate && m_downloadTemplate->FileMatchesTemplate(file))
                ReportError(frame, FileNeedsAccessLevel.Format3(file, m_downloadTemplate->GetDescription(),
                                                                CatalogueTexts::AccessLevelOem.GetText()));
            else
                ReportError(frame, CatalogueTexts::E1003.Format1(file));
        }
        else
        {
            // The file history keeps the path: it must still name the file when the program is
            // started from another folder.
            wxFileName path(file);
            path.MakeAbsolute();
            m_docManager->CreateDocument(path.GetFullPath(), wxDOC_SILENT);
        }
    }
    return true;
}

int DREVANpc::OnRun()
{
    if (m_runLoop)
        wxApp::OnRun();
    return m_exitCode;
}

int DREVANpc::OnExit()
{
    // After an early end (help, language option) there is no configuration left to write to.
    SaveSettings();
    if (m_docManager)
    {
        // A template the manager does not hold is not deleted with it.
        if (m_downloadTemplate && !m_docManager->GetTemplates().Member(m_downloadTemplate))
            delete m_downloadTemplate;
        delete m_docManager;
        m_docManager = nullptr;
        m_downloadTemplate = nullptr;
        m_allFilesTemplate = nullptr;
        m_templates = DocumentTemplates();
        m_docTemplate = nullptr;
    }
    DrevanSimulator::DestroyInstance();
    if (m_runPresenter)
    {
        qzx::MessagePresenter::Set(m_previousPresenter);
        m_runPresenter.reset();
    }
    if (m_services)
    {
        DeviceServices::Install(m_previousServices);
        m_services.reset();
    }
    wxApp::OnExit();
    ReleaseConsole();
    return 0;
}

void DREVANpc::OnInitCmdLine(wxCmdLineParser& parser)
{
    DescribeCommandLine(parser);
}

bool DREVANpc::OnCmdLineParsed(wxCmdLineParser& parser)
{
    m_arguments = ReadCommandLine(parser);
    if (m_arguments.help)
    {
        parser.Usage();
        return false;
    }
    return true;
}

void DREVANpc::SetAccessLevel(int level)
{
    if (!IsSettableAccessLevel(level, m_maxAccessLevel))
        return;
    m_accessLevel = level;
    if (!m_docManager || !m_downloadTemplate)
        return;
    const bool associated = static_cast<bool>(m_docManager->GetTemplates().Member(m_downloadTemplate));
    if (OffersDownloadFiles(level) && !associated)
        m_docManager->AssociateTemplate(m_downloadTemplate);
    else if (!OffersDownloadFiles(level) && associated)
        m_docManager->DisassociateTemplate(m_downloadTemplate);
    if (m_allFilesTemplate)
        m_allFilesTemplate->SetFileFilter(GetAllFilesFilter());
}

wxString DREVANpc::GetAllFilesFilter() const
{
    const FileExtensions extensions{
        FindBrandText(wxS("FileExtension")), FindBrandText(wxS("MotorFileExtension")),
        FindBrandText(wxS("ScopeFileExtension")), FindBrandText(wxS("DownloadFileExtension"))};
    return AllFilesFilter(extensions, m_accessLevel);
}

void DREVANpc::ApplyBrandTexts()
{
    const wxString name = FindBrandText(wxS("Name"));
    if (!name.empty())
        SetAppName(name);
    const wxString vendor = FindBrandText(wxS("Vendor"));
    if (!vendor.empty())
        SetVendorName(vendor);
    if (m_docManager)
        ApplyTemplateBrandTexts(m_templates, GetAllFilesFilter());
}

void DREVANpc::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    if (const std::optional<int> level = ReadStoredAccessLevel(*config))
        SetAccessLevel(*level);
    if (m_docManager)
        LoadFilePathSetting(*config, *m_docManager);
}

void DREVANpc::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    WriteStoredAccessLevel(*config, m_accessLevel);
    if (m_docManager)
        SaveFilePathSetting(*config, *m_docManager);
    config->Flush();
}

void ReportError(wxWindow* parent, const wxString& message)
{
    const DREVANpc* app = DREVANpc::Find();
    ReportErrorLine(parent, message, app && app->IsQuiet());
}

bool HasAccessLevel(int level)
{
    const DREVANpc* app = DREVANpc::Find();
    return app && app->HasAccessLevel(level);
}

qzx::DocManager* GetDocManager()
{
    const DREVANpc* app = DREVANpc::Find();
    return app ? dynamic_cast<qzx::DocManager*>(app->m_docManager) : nullptr;
}
