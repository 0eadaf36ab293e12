#pragma once
// The document window that lists a document's parameters or MMI data in a parameter grid, in one
// of four modes: values, parameter administration, selection and MMI administration. Tool bar,
// group choice and auto-write switch are built at the first idle, never in the constructor.
#include "app/docview/InverterDocViewFrame.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <functional>
#include <memory>

class InverterDocument;
class ParameterGrid;
class ParameterMenu;
class wxCheckBox;
class wxMenu;
class wxPanel;
namespace qzx
{
class ComboBox;
}

class ParameterFrame : public InverterDocViewFrame
{
public:
    static constexpr int kModeParValue = 0;
    static constexpr int kModeParAdmin = 1;
    static constexpr int kModeParSelect = 2;
    static constexpr int kModeMMIAdmin = 3;

    static constexpr int ID_READ = 6003;
    static constexpr int ID_WRITE = 6004;
    static constexpr int ID_AUTO_WRITE = 6005;
    static constexpr int ID_GROUP_CHOICE = 6046;
    static constexpr int ID_NEW_ENTRY = 6047;
    static constexpr int ID_IMPORT = 6048;
    static constexpr int ID_AUTO_WRITE_BOX = 6050;
    static constexpr int ID_MANUALS = 6051;
    static constexpr int ID_FIRST_MANUAL = 6052;
    static constexpr int ID_DOCUMENT_NOTIFY = 6153;
    // Largest index of a new entry.
    static constexpr uint32_t kMaxParameterIndex = 480;
    static constexpr uint32_t kMaxMMIIndex = 1023;

    // The manual files of the Help menu (GetManualList unless replaced).
    using ManualSource = std::function<wxArrayString()>;
    static ManualSource& Manuals();

    ParameterFrame(wxWindow* parent, InverterDocument* document, wxView* view, int mode, int group,
                   const wxString& title, const wxString& name);
    ~ParameterFrame() override;

    void OnInternalIdle() override;
    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override;

    int GetMode() const { return m_mode; }
    int GetGroup() const { return m_group; }
    ParameterGrid* GetGrid() const { return m_grid; }
    ParameterMenu* GetMenuHandler() const { return m_menuHandler.get(); }
    qzx::ComboBox* GetGroupChoice() const { return m_groupChoice; }
    wxCheckBox* GetAutoWriteBox() const { return m_autoWriteBox; }
    bool IsActivationPending() const { return m_activationPending; }
    const wxArrayString& GetManualFiles() const { return m_manuals; }

    // The window name of a mode ("ParValue", "ParAdmin", "ParSelect", "MMIAdmin"); empty for others.
    static wxString GetModeWindowName(int mode);

    // Fills the group choice from the document and selects the group (all groups when the
    // document lacks it).
    void FillGroupChoice();
    // The mode's grid operation with the group and the document.
    void RefreshGrid();

private:
    void BuildMenuBar();
    // The Device menu of a document on a port; null for another document.
    wxMenu* BuildDeviceMenu();
    // The Device menu and tools after the document went onto a port or left it.
    void FollowDeviceLayout();
    void BuildHelpMenu(wxMenuBar* menuBar);
    void BuildPanel();
    void BuildToolBar();
    void ActivateFrame();
    // True once the window manager has told the window's decorations.
    bool DecorationsKnown() const;
    void RestoreGroup();
    void SelectGroup();
    void SetAutoWrite(bool on);
    InverterDocument* GetDeviceDocument() const;

    void OnFrameExit(wxCommandEvent& event);
    void OnRead(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnAutoWriteMenu(wxCommandEvent& event);
    void OnAutoWriteBox(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnNewEntry(wxCommandEvent& event);
    void OnGroupSelected(wxCommandEvent& event);
    void OnDocumentNotification(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);

    std::unique_ptr<ParameterMenu> m_menuHandler;
    wxArrayString m_manuals;
    bool m_activationPending = true;
    // The size the window had when first shown, to take again once the window manager tells its
    // decorations; wxDefaultSize when the toolkit keeps it by itself.
    wxSize m_openingSize = wxDefaultSize;
    wxPanel* m_panel = nullptr;
    ParameterGrid* m_grid = nullptr;
    int m_mode;
    qzx::ComboBox* m_groupChoice = nullptr;
    int m_group;
    wxCheckBox* m_autoWriteBox = nullptr;
    // Whether the menus and tools are those of a document on a port.
    bool m_deviceLayout = false;
    bool m_layoutPending = false;

    wxDECLARE_CLASS(ParameterFrame);
    wxDECLARE_EVENT_TABLE();
};
