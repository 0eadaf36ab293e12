// The windows the main frame builds by default: the side bar, the task bar, the centre panels and
// the parameter and schematic dialogs.
#include "app/document/InverterDocument.h"
#include "frames/ActualValuesMainPanel.h"
#include "frames/ControlMainPanel.h"
#include "frames/ErrorStateMainPanel.h"
#include "frames/MainFrame.h"
#include "frames/MainPanelConsole.h"
#include "frames/ParameterMainPanel.h"
#include "frames/SideBarPanel.h"
#include "frames/TaskBarPanel.h"
#include "items/schematic/ParameterDialog.h"
#include "items/schematic/SchematicDialog.h"

namespace
{
const wxString kPanelName = wxS("panel");
const wxString kDialogName = wxS("frame");
} // namespace

// Fills the hooks with the program's own windows. The pane methods of the frame test a hook before
// calling it, so an emptied one simply leaves its part out. Bars are passed as plain wxWindow
// pointers and cast back here; for a window of another class the default hooks do nothing.
MainFrame::Parts::Parts()
{
    // Without a document the result is null, and ShowSideBar then adds no pane.
    createSideBar = [](wxWindow* parent, InverterDocument* document) -> wxWindow*
    { return document ? new SideBarPanel(parent, document, wxDefaultSize, kPanelName) : nullptr; };
    setSideBarName = [](wxWindow* sideBar, const wxString& name)
    {
        if (auto* panel = dynamic_cast<SideBarPanel*>(sideBar))
            panel->SetName(name);
    };
    addToSideBar = [](wxWindow* sideBar, uint32_t nativeId)
    {
        if (auto* panel = dynamic_cast<SideBarPanel*>(sideBar))
            panel->AddControl(nativeId);
    };
    requestSideBarValues = [](wxWindow* sideBar)
    {
        if (auto* panel = dynamic_cast<SideBarPanel*>(sideBar))
            panel->RequestValues();
    };
    // One hook serves both bars. It is called before the window is destroyed, which may happen
    // later, so that the window holds no document by then.
    detachDocument = [](wxWindow* pane)
    {
        if (auto* sideBar = dynamic_cast<SideBarPanel*>(pane))
            sideBar->DetachDocument();
        else if (auto* taskBar = dynamic_cast<TaskBarPanel*>(pane))
            taskBar->DetachDocument();
    };
    // Expects a document; ShowTaskBar tests for one before it calls. The key is the one the frame
    // also stores the pane layout under.
    createTaskBar = [](wxWindow* parent, InverterDocument* document, const wxString& configKey) -> wxWindow*
    {
        auto* taskBar = new TaskBarPanel(parent, document, kPanelName);
        taskBar->SetConfigKey(configKey);
        return taskBar;
    };
    expandParameterGroup = [](wxWindow* taskBar)
    {
        if (auto* panel = dynamic_cast<TaskBarPanel*>(taskBar))
            panel->ExpandParameterGroup();
    };
    // The group goes to the panel unchanged, straight from ShowParameterPanel.
    createParameterPanel = [](wxWindow* parent, InverterDocument* document, int group) -> MainPanel*
    { return new ParameterMainPanel(parent, document, group, kPanelName); };
    createActualValuesPanel = [](wxWindow* parent, InverterDocument* document) -> MainPanel*
    { return new ActualValuesMainPanel(parent, document, kPanelName); };
    createErrorStatePanel = [](wxWindow* parent, InverterDocument* document) -> MainPanel*
    { return new ErrorStateMainPanel(parent, document, kPanelName); };
    createControlPanel = [](wxWindow* parent, InverterDocument* document) -> MainPanel*
    { return new ControlMainPanel(parent, document, kPanelName); };
    // The console needs no document, so it can be shown in an empty frame.
    createConsolePanel = [](wxWindow* parent) -> MainPanel*
    { return new MainPanelConsole(parent, kPanelName); };
    runBatchJob = [](MainFrame* frame) { frame->RunBatchJob(); };
    // The schematic flag picks the dialog: file is used only by the schematic one, group only by
    // the parameter one. Both are modal and live on the stack, so the hook returns after the
    // dialog has closed, and the dialog ends with it.
    openDialog =
        [](wxWindow* parent, InverterDocument* document, bool schematic, const wxString& file, int group)
    {
        if (schematic)
        {
            SchematicDialog dialog(document, file, parent, wxID_ANY, wxString(), wxDefaultPosition,
                                   wxDefaultSize, wxDEFAULT_FRAME_STYLE, kDialogName);
            dialog.ShowModal();
            return;
        }
        ParameterDialog dialog(wxString(), parent, document, group, kDialogName);
        dialog.ShowModal();
    };
}
