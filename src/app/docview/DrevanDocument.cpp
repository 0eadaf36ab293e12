#include "app/docview/DrevanDocument.h"

#include "app/docview/CloseQuestion.h"
#include "app/docview/DrevanDocumentProcessor.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/RecordingCloseQuestion.h"
#include "app/docview/SaveDialogTexts.h"
#include "app/core/DocumentPaths.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "device/simulator/DrevanSimulator.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace
{
const wxString kSimulatorPort = wxS("Simulator");
} // namespace

DrevanDocumentProcessor* DrevanDocument::s_processor = nullptr;

wxIMPLEMENT_DYNAMIC_CLASS(DrevanDocument, InverterDocument);

DrevanDocument::DrevanDocument() = default;

DrevanDocument::~DrevanDocument()
{
    if (m_simulatorStarted)
        DrevanSimulator::GetInstance().Stop();
}

void DrevanDocument::SetProcessor(DrevanDocumentProcessor* processor)
{
    s_processor = processor;
}

bool DrevanDocument::OnOpenDocument(const wxString& path)
{
    if (IsDevicePath(path))
    {
        if (!OpenDevice(path))
            return false;
    }
    else if (!OpenParameterFile(path))
        return false;
    UpdateAllViews();
    return true;
}

bool DrevanDocument::OpenParameterFile(const wxString& path)
{
    SetFilename(path, true);
    m_state = kStateOpening;
    Modify(false);
    DrevanDocumentServices& services = DrevanDocumentServices::Get();
    if (!services.loadParameterFile(*this, path, &InitParameterFileKind))
        return false;
    if (IsSimulatorFileName(path))
        StartSimulation();
    else
        services.prepareFileDocument(*this);
    return true;
}

void DrevanDocument::StartSimulation()
{
    SetPort(kSimulatorPort);
    DrevanSimulator& simulator = DrevanSimulator::GetInstance();
    simulator.Start();
    m_simulatorStarted = true;
    Connect();
    DrevanDocumentServices::Get().prepareSimulatorDocument(*this);
    if (DrevanDocumentProcessor* processor = std::exchange(s_processor, nullptr))
        processor->Process(this);
    simulator.ApplyParameters(m_parameters);
}

bool DrevanDocument::OnSaveDocument(const wxString& path)
{
    if (IsShippedDemoFile(path))
    {
        ShowErrorMessage(GetDocumentWindow(), SaveDialogTexts::DemoFileKept.Format1(path));
        return false;
    }
    DrevanDocumentServices& services = DrevanDocumentServices::Get();
    if (!services.saveParameterFile(*this, path))
        return false;
    if (!IsOnline())
        services.markSaved(*this);
    Modify(false);
    // The next Save As of the demo starts where the user saved last.
    if (GetDocumentManager())
        GetDocumentManager()->SetLastDirectory(wxPathOnly(path));
    return true;
}

void DrevanDocument::ProposeSaveAsPath(wxString& folder, wxString& name) const
{
    InverterDocument::ProposeSaveAsPath(folder, name);
    if (!IsShippedDemoFile(GetFilename()))
        return;
    folder = GetDocumentManager() ? GetDocumentManager()->GetLastDirectory() : wxString();
    // The last folder used, unless it is the demo's own folder.
    if (folder.empty() || !wxDirExists(folder) ||
        IsShippedDemoFile(wxFileName(folder, wxFileNameFromPath(GetFilename())).GetFullPath()))
        folder = wxGetHomeDir();
    name = SaveDialogTexts::DemoCopyName.GetText();
    if (const wxDocTemplate* docTemplate = GetDocumentTemplate();
        docTemplate && !docTemplate->GetDefaultExtension().empty())
        name << wxS(".") << docTemplate->GetDefaultExtension();
}

bool DrevanDocument::OnSaveModified()
{
    // One close asks up to three times (the document's close, the view's close, the emptied view
    // list); the user's agreement holds for the rest of that close.
    if (m_closeAgreed)
        return true;
    // A recording is asked about first, on the simulator too: it is the user's own data. One the
    // user lets go is stopped only once the rest of the close agreed: until then an Abort keeps it
    // running.
    const CloseAnswer recording = AskAboutUnsavedRecording(*this, IsCloseForced());
    if (recording == CloseAnswer::Stay || !AskBeforeClose())
        return false;
    if (recording == CloseAnswer::Discard)
        LetRecordingGo(*this);
    m_closeAgreed = true;
    CallAfter([this] { m_closeAgreed = false; });
    return true;
}

bool DrevanDocument::AskBeforeClose()
{
    if (m_state != kStateReady || IsSimulator())
        return true;
    DrevanDocumentServices& services = DrevanDocumentServices::Get();
    if (IsOnline() && services.hasModifiedData(*this) &&
        AskCloseQuestion(GetDocumentWindow(), SaveDialogTexts::WriteQuestion.GetText(),
                         SaveDialogTexts::WriteAnd, IsCloseForced(),
                         [&] { return services.writeToDevice(*this, GetDocumentWindow()) == wxID_OK; }) ==
            CloseAnswer::Stay)
        return false;
    if (!InverterDocument::OnSaveModified())
        return false;
    services.resetManualControl(*this);
    return true;
}
