#pragma once
// The main frame's task-bar pane: an accordion with one group per kind of centre panel the
// document offers, the "Parameter" group listing the document's parameter groups. Expanding a
// group or clicking an entry lets the outermost top-level window process a command text at once.
// Below the accordion it can host the oscilloscope control panel.
#include <wx/bitmap.h>
#include <wx/scrolwin.h>
#include <wx/weakref.h>

#include <cstdint>
#include <vector>

class InverterDocument;
namespace qzx
{
class TaskBar;
}

class TaskBarPanel : public wxScrolledWindow
{
public:
    // Window ids of the groups, in the order they are added, and of the first parameter entry.
    static constexpr int kCockpitGroupId = 7046;
    static constexpr int kParameterGroupId = 7047;
    static constexpr int kActualValuesGroupId = 7048;
    static constexpr int kErrorGroupId = 7049;
    static constexpr int kControlGroupId = 7050;
    static constexpr int kScopeGroupId = 7051;
    static constexpr int kFirstEntryId = 7052;
    static constexpr int kDocumentNoticeId = 7045;
    static constexpr int kMaxEntries = 101;
    // Border of the hosted scope control (given without sides, so it takes no room).
    static constexpr int kScopeControlBorder = 5;

    // For dynamic creation: no window, no document.
    TaskBarPanel() = default;
    // Builds the groups; with a document registers for its notices 0x10009 and 0x1000A.
    TaskBarPanel(wxWindow* parent, InverterDocument* document, const wxString& name);
    ~TaskBarPanel() override;

    void SetConfigKey(const wxString& key) { m_configKey = key; }
    const wxString& GetConfigKey() const { return m_configKey; }

    // Expands the "Parameter" group without sending a command (the frame shows the panel itself).
    void ExpandParameterGroup();
    // Expands the "Oscilloscope" group without a command, or collapses it (which sends one).
    void SetScopeGroupExpanded(bool expand);
    // Hosts the window (a child of this panel) below the task bar; false when one is hosted
    // already, and the caller keeps the window.
    bool SetScopeControl(wxWindow* window);
    bool RemoveScopeControl(bool relayout);
    wxWindow* GetScopeControl() const { return m_scopeControl; }
    // Unregisters from the document, removes the scope control and forgets the document.
    void DetachDocument();
    void Relayout();

    qzx::TaskBar* GetTaskBar() const { return m_taskBar; }
    InverterDocument* GetDocument() const { return m_document; }
    // Group numbers in the task bar; 0 when the group does not exist.
    int GetCockpitGroup() const { return m_cockpitGroup; }
    int GetParameterGroup() const { return m_parameterGroup; }
    int GetActualValuesGroup() const { return m_actualValuesGroup; }
    int GetErrorGroup() const { return m_errorGroup; }
    int GetControlGroup() const { return m_controlGroup; }
    int GetOscilloscopeGroup() const { return m_oscilloscopeGroup; }
    int GetLastGroup() const { return m_lastGroup; }
    // The parameter group of each entry of the "Parameter" group, in entry order.
    const std::vector<int32_t>& GetEntryGroups() const { return m_entryGroups; }

    // The folder whose "resources" and "schematics" the panel reads; the program's folder unless
    // set (tests point it elsewhere; empty restores the default).
    static void SetProgramFolder(const wxString& folder);
    static wxString GetProgramFolder();

protected:
    wxSize DoGetBestSize() const override;

private:
    void BuildGroups();
    void AddCockpitGroup();
    void FillParameterGroup();
    // A bitmap of the resources folder; the null bitmap when it is missing or invalid.
    wxBitmap LoadTaskBitmap(const wxString& fileName, bool reportMissing);
    wxBitmap LoadGroupIcon(int32_t group, const wxBitmap& defaultBitmap);
    void ProcessCommand(const wxString& command);

    void OnParameterEntry(wxCommandEvent& event);
    void OnGroupToggled(wxCommandEvent& event);
    void OnDocumentNotify(wxCommandEvent& event);

    wxWeakRef<InverterDocument> m_document;
    qzx::TaskBar* m_taskBar = nullptr;
    int m_lastGroup = 0;
    int m_cockpitGroup = 0;
    int m_oscilloscopeGroup = 0;
    int m_actualValuesGroup = 0;
    int m_errorGroup = 0;
    int m_controlGroup = 0;
    int m_parameterGroup = 0;
    wxWindow* m_scopeControl = nullptr;
    wxString m_configKey;
    std::vector<int32_t> m_entryGroups;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(TaskBarPanel);
    wxDECLARE_EVENT_TABLE();
};

// Sizes the AUI pane of the window to the minimum size of the window's sizer (plus a vertical
// scroll bar when that is higher than the window), wider or narrower than before, then lets the
// user shrink it to 100 x 100.
void FitAuiPaneToContent(wxWindow* window);
