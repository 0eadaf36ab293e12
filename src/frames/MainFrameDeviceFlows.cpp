// The main frame's device commands: read everything, write values, download a file into a drive
// (and continue on that drive in the same window), automatic writing, self-commissioning, closing,
// and the status bar's reaction to the drive's notices.
#include "app/document/ConnectionDisplay.h"
#include "app/docview/DrevanDocument.h"
#include "app/document/InverterDocument.h"
#include "app/docview/InverterViewMain.h"
#include "app/core/CommandTexts.h"
#include "app/core/DocumentPaths.h"
#include "app/core/ViewNames.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/core/MainFrameTexts.h"
#include "params/ReadParametersDialog.h"
#include "service/SelfCommissioning.h"

#include <wx/app.h>
#include <wx/menu.h>

using namespace MainFrameIds;

namespace
{
// Write modes of the document's write dialog.
constexpr int kWriteEverything = 0;
constexpr int kWriteAllParameters = 2;
constexpr int kWriteChangedValues = 3;
constexpr int kWriteChangedValuesOrAsk = 4;

constexpr uint32_t kParametersReadNoticeId = 0x10002;

// The template of device documents: the one of DrevanDocument that takes the port's path.
wxDocTemplate* FindDeviceTemplate(wxDocManager* manager, const wxString& port)
{
    wxDocTemplate* fallback = nullptr;
    for (wxList::compatibility_iterator node = manager->GetTemplates().GetFirst(); node;
         node = node->GetNext())
    {
        auto* docTemplate = static_cast<wxDocTemplate*>(node->GetData());
        if (docTemplate->GetDocClassInfo() != wxCLASSINFO(DrevanDocument))
            continue;
        if (docTemplate->FileMatchesTemplate(kDevicePathPrefix + port))
            return docTemplate;
        if (!fallback)
            fallback = docTemplate;
    }
    return fallback;
}

// The end of a write the user asked for.
void TellWritten(wxWindow* frame)
{
    ShowMessageDialog(frame, MainFrameTexts::WriteDone.GetText(), wxTheApp->GetAppDisplayName(),
                      MSG_OK | MSG_ICON_INFORMATION);
}
} // namespace

bool MainFrame::IsPopupCommand(const wxCommandEvent& event) const
{
    const auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    return menu && !menu->GetMenuBar();
}

bool MainFrame::ChooseDevicePort(wxString& port)
{
    port.clear();
    ReadWindowConfigString(this, CommandNames::kFilterSelect, port);
    return qzx::SelectComPortDialog::SelectPort(this, MainFrameTexts::ConnectTitle.GetText(),
                                                MainFrameTexts::ConnectComPort.GetText(), port) == wxID_OK &&
           !port.empty();
}

void MainFrame::OnParameterNotification(wxCommandEvent& event)
{
    InverterDocument* document = GetDocument();
    auto* statusBar = dynamic_cast<qzx::StatusBar*>(GetStatusBar());
    if (!document || !document->IsOnline() || !statusBar)
        return;
    const auto nativeId = static_cast<uint32_t>(event.GetInt());
    if (nativeId == kParametersReadNoticeId)
    {
        if (document->IsConnected())
            statusBar->Blink();
    }
    else if (nativeId == InverterDocument::kDriveStateId)
        ShowDriveState(statusBar->GetTextField(ID_FIELD_DRIVE_STATE), document);
}

void MainFrame::OnRead(wxCommandEvent& event)
{
    // A child window's context menu shares the id; it is not this command.
    if (IsPopupCommand(event))
    {
        event.Skip();
        return;
    }
    InverterDocument* document = GetDocument();
    if (!document || !document->IsOnline())
        return;
    if (ReadParametersDialog::ReadAll(this, document) == wxID_OK)
        document->StartReadMMIData();
    // A read over what the document held that met another drive leaves it as its drive's copy.
    else if (document->GetState() == InverterDocument::kStateConnected && !document->LeaveForAnotherDrive())
        document->AbortConnect();
}

void MainFrame::OnWriteValues(wxCommandEvent& event)
{
    if (IsPopupCommand(event))
    {
        event.Skip();
        return;
    }
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    if (document->IsOnline())
    {
        if (document->WriteToDevice(this, kWriteChangedValuesOrAsk) == wxID_OK)
            TellWritten(this);
        return;
    }
    wxString port;
    if (!ChooseDevicePort(port))
        return;
    document->SetPort(port);
    NativeIDList written;
    if (document->WriteToDevice(this, kWriteAllParameters, &written) != wxID_OK)
    {
        document->CloseDevice();
        return;
    }
    // An offline copy goes on with the drive it was written into, in the windows it has open, and
    // from now on no longer names the drive it was read from.
    const bool copy = document->IsOfflineCopy();
    document->EndOfflineCopy();
    TellWritten(this);
    if (!copy)
        CloseOtherViews();
    // The document keeps what the drive received and continues on the port as a device document.
    document->KeepOnlyObjects(written);
    document->Reconnect(wxEmptyString);
}

void MainFrame::OnDownload(wxCommandEvent&)
{
    InverterDocument* document = GetDocument();
    if (!document)
        return;
    if (document->IsOnline())
    {
        if (document->WriteToDevice(this, kWriteEverything) == wxID_OK)
            TellWritten(this);
        return;
    }
    if (!document->OnSaveModified())
        return;
    wxString port;
    if (!ChooseDevicePort(port))
        return;
    document->SetPort(port);
    NativeIDList written;
    const int result = document->WriteToDevice(this, kWriteEverything, &written);
    document->CloseDevice();
    if (result != wxID_OK)
        return;
    TellWritten(this);
    ReplaceByDeviceDocument(document, port, written);
}

void MainFrame::ReplaceByDeviceDocument(InverterDocument* file, const wxString& port, const NativeIDList& ids)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    file->UnregisterListener(this);
    CloseOtherViews();

    // The file's main view lets go of this frame, so that closing the file cannot reach it.
    if (wxView* old = GetView())
        old->SetFrame(nullptr);
    SetView(nullptr);

    auto* device = new DrevanDocument;
    auto* view = new InverterViewMain;
    view->SetViewName(kMainViewName);
    device->ImportParameters(file, &ids);
    // The drive the file was written into is the one the device document goes on with.
    device->TakeDriveBinding(*file);

    view->SetDocument(device);
    manager->AddDocument(device);
    device->SetDocumentTemplate(FindDeviceTemplate(manager, port));
    view->SetFrame(this);
    SetView(view);
    SetDocument(device);
    manager->ActivateView(view);

    file->Modify(false);
    manager->CloseDocument(file, true);

    OnDocumentReady();
    device->Reconnect(port);
}

void MainFrame::OnAutoWrite(wxCommandEvent&)
{
    wxMenuBar* bar = GetMenuBar();
    wxMenuItem* item = bar ? bar->FindItem(ID_AUTO_WRITE) : nullptr;
    InverterDocument* document = GetDocument();
    if (!item || !document || !item->IsEnabled())
        return;
    const bool on = item->IsCheckable() && item->IsChecked();
    document->SetAutoWrite(on);
    // Switching on first writes what changed so far.
    if (on)
        document->WriteToDevice(this, kWriteChangedValues);
}

void MainFrame::OnCommissioning(wxCommandEvent&)
{
    if (InverterDocument* document = GetDocument())
        SelfCommissioning::Run(document, this);
}

void MainFrame::OnDeviceClose(wxCommandEvent&)
{
    wxCommandEvent close(wxEVT_MENU, ID_CLOSE);
    close.SetEventObject(this);
    GetEventHandler()->ProcessEvent(close);
}
