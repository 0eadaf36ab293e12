#pragma once
// The program's top-level window: at most one document, with menus that follow the document, its
// connection and the access level, a status bar, a tool bar and AUI panes (a centre panel, the
// side bar and the task bar). Schematics and panels reach it by command texts.
#include "common.wx/gui/docview/DocFrame.h"
#include "device/records/NativeIDList.h"
#include "frames/core/CommandStateFlags.h"

#include <wx/arrstr.h>
#include <wx/aui/framemanager.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <vector>

struct BatchJob;
struct CommandStep;
class InverterDocument;
class MainPanel;
class qzxCommandEvent;
class wxCheckBox;
class wxIdleEvent;
class wxMenu;
class wxMenuBar;
class wxToolBar;

class MainFrame : public qzx::DocFrame
{
public:
    // The windows other parts of the program build, made through these functions; an empty
    // function (or a null result) leaves the pane out.
    struct Parts
    {
        // The program's own windows; tests replace single slots.
        Parts();
        // Side bar: made for the document, named, given a native id, asked for values and
        // detached from its document before it is destroyed.
        std::function<wxWindow*(wxWindow* parent, InverterDocument* document)> createSideBar;
        std::function<void(wxWindow* sideBar, const wxString& name)> setSideBarName;
        std::function<void(wxWindow* sideBar, uint32_t nativeId)> addToSideBar;
        std::function<void(wxWindow* sideBar)> requestSideBarValues;
        std::function<void(wxWindow* pane)> detachDocument;
        // Task bar with the configuration key of its layout; expands its "Parameter" group.
        std::function<wxWindow*(wxWindow* parent, InverterDocument* document, const wxString& configKey)>
            createTaskBar;
        std::function<void(wxWindow* taskBar)> expandParameterGroup;
        // Centre panels besides the schematics (the parameter panel takes the group).
        std::function<MainPanel*(wxWindow* parent, InverterDocument* document, int group)>
            createParameterPanel;
        std::function<MainPanel*(wxWindow* parent, InverterDocument* document)> createActualValuesPanel;
        std::function<MainPanel*(wxWindow* parent, InverterDocument* document)> createErrorStatePanel;
        std::function<MainPanel*(wxWindow* parent, InverterDocument* document)> createControlPanel;
        std::function<MainPanel*(wxWindow* parent)> createConsolePanel;
        // The modal parameter dialog (a group number) or schematic dialog (a file) over the frame.
        std::function<void(wxWindow* parent, InverterDocument* document, bool schematic, const wxString& file,
                           int group)>
            openDialog;
        // The command-line batch job, run once at the frame's first idle event; empty: none.
        std::function<void(MainFrame* frame)> runBatchJob;
    };
    static Parts& GetParts();

    MainFrame();
    MainFrame(wxDocManager* manager, const wxString& title);
    ~MainFrame() override;

    // The first frame without a document, or a new one, cascaded.
    static MainFrame* GetOrCreate(wxDocManager* manager);
    // Every open main frame.
    static std::vector<MainFrame*> GetMainFrames();

    InverterDocument* GetDocument() const;
    void SetBatchJob(BatchJob* job) { m_batchJob = job; }

    // Document tracking.
    void UpdateDocumentState();
    void OnDocumentReady();
    void UpdateCommands();
    void UpdateConnectionCommands();
    void SetDocument(wxDocument* document) override;

    // Centre pane: exactly one panel or none.
    void ShowEmptyPanel();
    void ShowConsolePanel();
    void ShowWelcomePanel();
    void ShowDeviceSchematic();
    void ShowScopePanel();
    bool IsScopePanelShown() const;
    // Puts the oscilloscope control into the task bar while the centre shows the scope panel.
    void ShowScopeControl();
    void ShowParameterPanel(int group);
    void ShowActualValuesPanel();
    void ShowErrorStatePanel();
    void ShowControlPanel();
    void RemoveCentrePanel();

    // Side bar, task bar and tool bar.
    void ShowSideBar();
    void RemoveSideBar();
    void ShowTaskBar();
    void RemoveTaskBar();
    void BuildToolBar();
    void RemoveToolBar();

    // Frame operations.
    void OpenDocumentView(const wxString& name, int type);
    void OpenParameterView(const wxString& name, int mode);
    void CloseOtherViews();
    bool CloseOnlineScopeView();
    void RebuildMainFrame(bool activate);
    void UpdateAccessLevelField();

    // Read by tests and the rebuild.
    MainPanel* GetCentrePanel() const { return m_centrePanel; }
    wxWindow* GetSideBar() const { return m_sideBar; }
    wxWindow* GetTaskBar() const { return m_taskBar; }
    wxAuiManager& GetAuiManager() { return m_auiManager; }
    const wxString& GetSideBarName() const { return m_sideBarName; }
    const wxString& GetLastPanelCommand() const { return m_lastPanelCommand; }
    const wxArrayString& GetToolLines() const { return m_toolLines; }
    wxCheckBox* GetAutoWriteCheckBox() const { return m_autoWriteCheckBox; }
    CommandStateFlags ComputeFlags() const;

    // The valid lines of the developer tool list; E1003 and E1011 over the parent.
    static wxArrayString LoadTools(wxWindow* parent);

    void OnInternalIdle() override;

    // The batch job and the device steps it shares with the Device menu. Each step returns wxID_OK
    // or the failing dialog's result (wxID_CANCEL); an empty port asks the user.
    void RunBatchJob();
    int RunFirmwareUpdate(const wxString& file, const wxString& port, const wxString& version);
    int DownloadFile(const wxString& file, const wxString& port);
    int DownloadLanguageTexts(const wxString& language, const wxString& languageName, const wxString& port);
    int ExportDeviceData(const wxString& exportOption, const wxString& port);
    int SaveEOLFile(const wxString& file, const wxString& port);
    int ResetDeviceError(const wxString& port);

private:
    void OnFirmwareUpdate(wxCommandEvent& event);
    void OnLanguageTextDownload(wxCommandEvent& event);
    void OnDownloadFile(wxCommandEvent& event);
    // Device > Factory Settings: writes the default settings of the drive's firmware into it.
    void OnFactorySettings(wxCommandEvent& event);

private:
    void Init();
    void BuildMenus();
    wxMenu* BuildFileMenu();
    wxMenu* BuildDeviceMenu();
    wxMenu* BuildExtraMenu();
    wxMenu* BuildWindowMenu();
    wxMenu* BuildHelpMenu();
    void BuildSelectionMenu();
    void RemoveSelectionMenu();
    void BuildAdministrationMenu();
    void RemoveAdministrationMenu();
    void BuildOscilloscopeMenu();
    void RemoveOscilloscopeMenu();
    void BuildParameterMenu();
    void RemoveParameterMenu();
    void ApplyCommandSteps(const std::vector<CommandStep>& steps);
    // While another window holds a connection, a file's or offline copy's writes into a drive are
    // off: its status text and the tips of its write tools say why.
    void SayWhyWritesWait(bool waiting);
    // Shows the text in the status line when it is not what was said there before; an empty text
    // takes back what was said, unless another text took its place meanwhile.
    void SayInStatusLine(wxString& said, const wxString& text);
    void SaveFrameSettings();
    void RestoreFrameSettings();
    void DockCentrePanel(MainPanel* panel, const wxString& paneName);
    bool IsChecked(int id) const;
    void Check(int id, bool check);
    bool IsEnabled(int id) const;
    void RemoveHistoryDevices();
    // The document left its port as the offline copy of its drive: the frame shows it as a file,
    // without the commands of a connection.
    void ShowOfflineCopy();
    // Opens the device document for the port; while a modal dialog runs, once it has ended.
    void OpenDevice(const wxString& port);
    void OpenWaitingDevices(wxIdleEvent& event);

    // Event handlers.
    void OnClose(wxCloseEvent& event);
    void OnConnect(wxCommandEvent& event);
    void OnToggleConnection(wxCommandEvent& event);
    void OnViewCommand(wxCommandEvent& event);
    void OnFileCommand(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnUpdateReset(wxUpdateUIEvent& event);
    void OnUpdateFactorySettings(wxUpdateUIEvent& event);
    void OnAccessLevel(wxCommandEvent& event);
    void OnProfinetName(wxCommandEvent& event);
    void OnToggleSideBar(wxCommandEvent& event);
    void OnToggleTaskBar(wxCommandEvent& event);
    void OnCloseAll(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnAmortisation(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnLanguage(wxCommandEvent& event);
    void OnNoAction(wxCommandEvent& event);
    void OnAutoWriteCheckBox(wxCommandEvent& event);
    void OnRefreshTick(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnControlItemCommand(qzxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnAccessLevelFieldDClick(wxMouseEvent& event);
    void OnWorkingTextDClick(wxMouseEvent& event);

    // Device flows: read, write, download into a drive, automatic writing, commissioning, close.
    void OnParameterNotification(wxCommandEvent& event);
    void OnRead(wxCommandEvent& event);
    void OnWriteValues(wxCommandEvent& event);
    void OnDownload(wxCommandEvent& event);
    void OnAutoWrite(wxCommandEvent& event);
    void OnCommissioning(wxCommandEvent& event);
    void OnDeviceClose(wxCommandEvent& event);
    bool IsPopupCommand(const wxCommandEvent& event) const;
    bool ChooseDevicePort(wxString& port);
    void ReplaceByDeviceDocument(InverterDocument* file, const wxString& port, const NativeIDList& ids);

    bool m_firstIdle = true;
    bool m_closing = false;
    wxArrayString m_manualFiles;
    wxMenu* m_recentFilesMenu = nullptr;
    wxMenu* m_selectionMenu = nullptr;
    wxMenu* m_administrationMenu = nullptr;
    wxMenu* m_oscilloscopeMenu = nullptr;
    wxMenu* m_parameterMenu = nullptr;
    MainPanel* m_centrePanel = nullptr;
    wxWindow* m_sideBar = nullptr;
    wxWindow* m_taskBar = nullptr;
    wxString m_taskBarKey;
    wxAuiManager m_auiManager;
    int m_lastDocumentState = 0;
    bool m_showsOfflineCopy = false; // the document is shown as an offline copy
    wxString m_saidWritesWait;       // why writes into a drive are off, as said in the status line
    wxString m_saidWithheld;         // what the drive withholds of its identity, as said there
    wxTimer m_stateTimer;
    wxArrayString m_toolLines;
    wxCheckBox* m_autoWriteCheckBox = nullptr;
    wxString m_sideBarName;
    BatchJob* m_batchJob = nullptr;
    wxString m_lastPanelCommand;
    std::vector<wxString> m_waitingDevicePorts; // to open once no modal dialog runs

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(MainFrame);
    wxDECLARE_EVENT_TABLE();
};
