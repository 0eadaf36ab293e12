#include "gui/params/ParameterFrameTestSupport.h"

#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/window.h>

namespace paramtest
{
std::unique_ptr<InverterDocument> LoadGridDocument(bool device)
{
    auto document = std::make_unique<InverterDocument>();
    const wxString path = wxString(testsupport::TestDataDir()) + "/params/grid-document.xml";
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
} // namespace paramtest
