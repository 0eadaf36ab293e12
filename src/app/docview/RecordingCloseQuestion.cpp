#include "app/docview/RecordingCloseQuestion.h"

#include "app/docview/SaveDialogTexts.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/StandardTexts.h"
#include "device/DeviceServices.h"

#include <wx/app.h>

RecordingSaveFlow& RecordingSaver()
{
    static RecordingSaveFlow saver;
    return saver;
}

bool AskAboutUnsavedRecording(InverterDocument& document)
{
    if (!document.HasUnsavedRecording() || DeviceServices::Get().IsBatch())
        return true;
    const wxString action = SaveDialogTexts::Close.GetText();
    const wxString appName =
        wxAppConsole::GetInstance() ? wxAppConsole::GetInstance()->GetAppName() : wxString();
    wxWindow* parent = document.GetDocumentWindow();
    // Closing the box without a choice answers Abort: the recording is dropped only on the user's choice.
    const int answer = ShowThreeButtonDialog(
        parent, SaveDialogTexts::RecordingQuestion.GetText(), SaveDialogTexts::Title.Format2(action, appName),
        MSG_ICON_QUESTION | MSG_ESCAPE_THIRD, SaveDialogTexts::SaveAnd.Format1(action), wxID_CLOSE,
        SaveDialogTexts::DiscardAnd.Format1(action), qzx::StandardTexts::ButtonAbort.GetText());
    if (answer == wxID_SAVE)
        return RecordingSaver() && RecordingSaver()(document, parent);
    return answer == wxID_CLOSE;
}
