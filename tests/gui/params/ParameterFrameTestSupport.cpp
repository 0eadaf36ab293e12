#include "gui/params/ParameterFrameTestSupport.h"

#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "support/TestEnvironment.h"

#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <chrono>

namespace paramtest
{
namespace
{
void AppendMenuText(const wxMenu* menu, const wxString& indent, wxString& text)
{
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
        {
            text += indent + "---\n";
            continue;
        }
        text += indent + wxString::Format("%d ", item->GetId()) + item->GetItemLabel();
        if (item->IsCheckable())
            text += " [check]";
        if (!item->GetHelp().empty())
            text += " | " + item->GetHelp();
        text += "\n";
        if (const wxMenu* sub = item->GetSubMenu())
            AppendMenuText(sub, indent + "  ", text);
    }
}
} // namespace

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

wxString MenuBarText(const wxMenuBar* menuBar)
{
    wxString text;
    if (!menuBar)
        return text;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
    {
        text += menuBar->GetMenuLabel(i) + "\n";
        AppendMenuText(menuBar->GetMenu(i), "  ", text);
    }
    return text;
}

void AnswerFileDialog(const wxString& path)
{
    ModalAnswers::Get().Expect(
        [path](wxDialog* dialog) -> int
        {
            auto* files = wxDynamicCast(dialog, wxFileDialog);
            if (!files || path.empty())
                return wxID_CANCEL;
            ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
            files->CallAfter(
                [files, path]
                {
                    files->SetPath(path);
                    const bool chosen =
                        testsupport::WaitUntil([&] { return files->GetPath() == path; },
                                               std::chrono::seconds(10), [] { wxTheApp->Yield(true); });
                    EXPECT_TRUE(chosen) << "the chooser never reported " << path.utf8_string();
                    wxCommandEvent ok(wxEVT_BUTTON, chosen ? wxID_OK : wxID_CANCEL);
                    files->GetEventHandler()->ProcessEvent(ok);
                    if (!chosen)
                        files->EndModal(wxID_CANCEL);
                });
            return wxID_NONE;
        });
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
