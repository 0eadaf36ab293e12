// The main frame's Device > Factory Settings: writes the drive's default settings, read from the
// default-settings file of its firmware, back into the drive.
#include "app/AppBusyCursor.h"
#include "app/document/DisconnectGuard.h"
#include "app/document/InverterDocument.h"
#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/texts/MessageStyle.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "device/DeviceServices.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/params/ParameterObjectQueries.h"
#include "device/params/ParameterVectorFile.h"
#include "device/records/NativeID.h"
#include "device/records/NativeIDList.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameTexts.h"
#include "params/WriteParametersDialog.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <algorithm>

namespace
{
constexpr uint32_t kSaveQuestionStyle = MSG_ICON_QUESTION | MSG_ESCAPE_THIRD;
constexpr uint32_t kResetQuestionStyle = MSG_ICON_QUESTION | MSG_ESCAPE_SECOND;
constexpr int32_t kWriteMode = 0;

// Reads the parameter list of the encoded parameter file; empty on success, else the error text.
wxString LoadFactorySettings(const wxString& path, DrevanParameterObjectVector& parameters)
{
    AppBusyCursor busy;
    FileKind kind;
    InitParameterFileKind(kind);
    qzxEncodedXMLFile file(kind);
    const EncodedFileResult loaded = file.Load(path);
    if (loaded.code != kEncodedFileOk)
        return FormatEncodedXMLFileResult(loaded, path);
    if (!ReadParameterVectorFile(parameters, file.root))
        return CatalogueTexts::E1401.GetText();
    return wxString();
}

// The questions before the reset; a modified document is offered to be saved first.
bool ConfirmFactorySettings(wxWindow* parent, InverterDocument* document)
{
    const wxString title =
        MainFrameTexts::FactorySettingsName.GetText() + wxS(" : ") + wxTheApp->GetAppDisplayName();
    const wxString question = MainFrameTexts::FactorySettings.GetText();
    const wxString reset = MainFrameTexts::ButtonResetFactorySettings.GetText();
    const wxString abort = qzx::StandardTexts::ButtonAbort.GetText();
    if (document->IsModified())
    {
        const int answer = ShowThreeButtonDialog(
            parent, question + wxS("\n\n") + MainFrameTexts::FactorySettingsSave.GetText(), title,
            kSaveQuestionStyle, qzx::StandardTexts::ButtonSave.GetText(), wxID_OK, reset, abort);
        if (answer == wxID_OK)
            return true;
        if (answer != wxID_SAVE || !document->Save())
            return false;
    }
    return ShowTwoButtonDialog(parent, question, title, kResetQuestionStyle, reset, abort) == wxID_OK;
}
} // namespace

void MainFrame::OnFactorySettings(wxCommandEvent&)
{
    InverterDocument* document = GetDocument();
    if (!document || !ConfirmFactorySettings(this, document))
        return;

    DrevanParameterObjectVector parameters;
    const wxString error = LoadFactorySettings(document->GetDefaultFileName(), parameters);
    if (!error.empty())
    {
        ShowErrorMessage(this, error);
        return;
    }

    // The drive is written on its own port; the guard connects the document again at the end.
    DisconnectGuard guard(document);
    const wxString port = guard.GetPort();
    if (port.empty())
        return;
    const auto level = static_cast<uint8_t>(std::clamp(DeviceServices::Get().GetAccessLevel(), 0, 255));
    NativeIDList ids;
    CollectWritableIDs(parameters, ids, level, IDKind::kParameter, WritableSelection::kAll);
    WriteParametersDialog dialog(port, this, parameters, level, kWriteMode);
    dialog.SetForwardTarget(document->IsOnline() ? document : nullptr);
    dialog.SetDriveBinding(document->GetDriveBinding());
    // The file's parameters carry no controller bit: the drive's document numbers them.
    dialog.SetItemNames(&document->GetParameters());
    dialog.GetIds().assign(ids.begin(), ids.end());
    dialog.ShowModal();
}
