/*
 * Loads a document from an XML fixture, writes properties into it and drives the parameter windows
 * by menu events. OpenParameterFrame sends its command through SendMenu and then looks for the
 * resulting frame among the top-level windows; AddMmiEntry builds its entry from single
 * SetProperty calls. Saved window settings live in the application's wxConfig and outlast a test,
 * so ForgetWindowSettings has to run before a window that should open with defaults. Failures are
 * recorded without ending the test, so callers must check what they get back.
 */
#include "gui/params/ParameterFrameTestSupport.h"

#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "frames/document/ParameterFrame.h"
#include "params/ParameterGrid.h"
#include "support/TestEnvironment.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace paramtest
{
std::unique_ptr<InverterDocument> LoadGridDocument(bool device)
{
    auto document = std::make_unique<InverterDocument>();
    const wxString path = wxString(testsupport::TestDataDir()) + "/params/grid-document.xml";
    // EXPECT and not ASSERT, which needs a function returning void. After a failed read the caller
    // still gets a document.
    EXPECT_TRUE(
        qzx::ReadParameterObjectVectorXML(XMLNode::ParseFile(path, "doc"), document->GetParameters()));
    if (device)
        document->SetPort("/dev/ttyTEST0");
    return document;
}

void SendMenu(wxWindow* window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(window);
    // The handlers have run when this returns, so OpenParameterFrame can search for the new frame
    // at once.
    window->ProcessWindowEvent(command);
}

std::vector<wxString> TakeMessageTexts(qzx::MessageRecorder& messages)
{
    std::vector<wxString> texts;
    for (const qzx::MessageRequest& request : messages.Take())
        texts.push_back(request.message);
    return texts;
}

void ForgetWindowSettings()
{
    // There may be no configuration object, and then nothing is saved that could be forgotten.
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    for (const char* name : {"ParValue", "ParSelect", "ParAdmin", "MMIAdmin", "grid", "ParameterFrame",
                             "DifferentParameterValuesDialog"})
    {
        config->DeleteGroup(wxString("/LastRun/Wnd") + name);
        config->DeleteGroup(wxString("/LastRun/Grid") + name);
    }
}

void SetProperty(InverterDocument& document, uint32_t id, const wxString& name, const wxVariant& value)
{
    document.GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), name, value,
                                                  SetMode::AssignOrAdd);
}

void AddMmiEntry(InverterDocument& document, uint32_t id)
{
    SetProperty(document, id, "label", wxVariant("Display contrast"));
    SetProperty(document, id, "index", wxVariant(1L));
    SetProperty(document, id, "group", wxVariant(0L));
    SetProperty(document, id, "group_index", wxVariant(1L));
    SetProperty(document, id, "pwl_wr", wxVariant(2L));
    SetProperty(document, id, "mmi_limit_lo", wxVariant(0L));
    SetProperty(document, id, "mmi_limit_hi", wxVariant(9L));
    SetProperty(document, id, "mmi_value_def", wxVariant(5L));
    SetProperty(document, id, "mmi_value", wxVariant(7L));
}

ParameterFrame* OpenParameterFrame(wxWindow* window, int command)
{
    SendMenu(window, command);
    ParameterFrame* opened = nullptr;
    // A destroyed frame can stay in this list until its deletion is carried out, hence the check.
    // When several frames match, the last in the list is taken.
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* found = dynamic_cast<ParameterFrame*>(top); found && !found->IsBeingDeleted())
            opened = found;
    if (!opened)
        return nullptr;
    ShowOnScreen(opened);
    // A frame whose activation stays pending until the wait gives up is reported as none.
    return WaitFor([&] { return !opened->IsActivationPending(); }) ? opened : nullptr;
}

bool PutCursorOn(ParameterGrid* grid, uint32_t id, const wxString& key)
{
    const int row = grid->FindRow(id);
    const int col = grid->FindColumn(key);
    if (row < 0 || col < 0)
    {
        ADD_FAILURE() << "no cell " << key << " of " << id;
        return false;
    }
    grid->SetGridCursor(row, col);
    grid->MakeCellVisible(row, col);
    return true;
}
} // namespace paramtest
