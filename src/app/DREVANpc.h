#pragma once
#include "app/docview/DocumentTemplates.h"
#include "app/core/startup/BatchJob.h"
#include "app/core/startup/CommandLineArguments.h"

#include <wx/app.h>
#include <wx/string.h>

#include <memory>

class DeviceServices;
class wxDocManager;
class wxDocTemplate;
class wxLocale;
class wxWindow;
namespace qzx
{
class DocManager;
class MessagePresenter;
} // namespace qzx

// The program's application object: the command line with its batch job, the configuration, the
// user's access level and the exit status. Other windows reach it through wxGetApp.
class DREVANpc : public wxApp
{
public:
    DREVANpc();
    ~DREVANpc() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    bool IsBatch() const { return m_arguments.batch; }
    bool IsQuiet() const { return m_arguments.quiet; }
    wxString GetInterface() const { return m_arguments.interface; }
    // The positional arguments to open at start (without "-d").
    const wxArrayString& GetFiles() const { return m_arguments.files; }
    BatchJob& GetBatchJob() { return m_arguments.batchJob; }

    int GetAccessLevel() const { return m_accessLevel; }
    int GetMaxAccessLevel() const { return m_maxAccessLevel; }
    // Ignores a level below the default or above the maximum.
    void SetAccessLevel(int level);
    bool HasAccessLevel(int level) const { return m_accessLevel >= level; }

    // The process ends with 1.
    void SetErrorExitCode() { m_exitCode = 1; }
    int GetExitCode() const { return m_exitCode; }

    // The application's and vendor's names from the Brand texts.
    void ApplyBrandTexts();
    // The combined open filter of the current level.
    wxString GetAllFilesFilter() const;
    // The template of parameter files and device paths; null before the main window.
    wxDocTemplate* GetDocTemplate() const { return m_docTemplate; }

    // "AccessLevel" under "/LastRun/App" of the installed configuration; nothing without one.
    void LoadSettings();
    void SaveSettings();

    // The running application when it is the program's (nullptr in test programs).
    static DREVANpc* Find();

private:
    // Steps before the command line: logging, console, locale, configuration, language.
    void PrepareStart();
    enum class StartStep
    {
        Go,      // the start goes on
        Done,    // help or language option: the run ends with its exit code
        Refused, // the command line was refused
    };
    // The command line; the help and the language option end the run here.
    StartStep ReadArguments();
    // Ends a run before anything is set up: the configuration goes unwritten.
    void EndEarly();
    // The document manager, its templates and the main window with the named documents; false
    // when there is no window to run.
    bool OpenMainWindow();

    CommandLineArguments m_arguments;
    int m_exitCode = 0;
    int m_maxAccessLevel;
    int m_accessLevel;
    std::unique_ptr<wxLocale> m_locale;
    // A main window exists and the main loop runs.
    bool m_runLoop = false;
    std::unique_ptr<DeviceServices> m_services;
    DeviceServices* m_previousServices = nullptr;
    // The presenter of a quiet run or of a batch run that shows its boxes; none otherwise.
    std::unique_ptr<qzx::MessagePresenter> m_runPresenter;
    qzx::MessagePresenter* m_previousPresenter = nullptr;
    // Document manager and the templates whose association follows the access level.
    wxDocManager* m_docManager = nullptr;
    wxDocTemplate* m_allFilesTemplate = nullptr;
    wxDocTemplate* m_docTemplate = nullptr;
    wxDocTemplate* m_downloadTemplate = nullptr;
    // All five, for the brand texts of a language change.
    DocumentTemplates m_templates;

    friend qzx::DocManager* GetDocManager();
};

wxDECLARE_APP(DREVANpc);

// Writes the message to the console as an error line and, unless the quiet switch was given,
// shows it in the error box with the parent.
void ReportError(wxWindow* parent, const wxString& message);
// The application's HasAccessLevel (false outside the program).
bool HasAccessLevel(int level);
// The running program's document manager (null outside the program and before its main window).
qzx::DocManager* GetDocManager();
