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

bool AskAboutUnsavedRecording(InverterDocument& document, bool forced)
{
    if (DeviceServices::Get().IsBatch())
        return true;
    // A running recording is stopped and then asked about as a finished one.
    document.StopScope();
    if (!document.HasUnsavedRecording())
        return true;
    const wxString action = SaveDialogTexts::Close.GetText();
    const wxString appName =
        wxAppConsole::GetInstance() ? wxAppConsole::GetInstance()->GetAppName() : wxString();
    wxWindow* parent = document.GetDocumentWindow();
    const wxString question = SaveDialogTexts::RecordingQuestion.GetText();
    const wxString title = SaveDialogTexts::Title.Format2(action, appName);
    const wxString save = SaveDialogTexts::SaveAnd.Format1(action);
    const wxString discard = SaveDialogTexts::DiscardAnd.Format1(action);
    for (;;)
    {
        // Closing the box without a choice answers Abort: the recording is dropped only on the
        // user's choice. A forced close has no Abort to offer, and its box no close box.
        const int answer =
            forced
                ? ShowThreeButtonDialog(parent, question, title, MSG_ICON_QUESTION, save, wxID_CLOSE, discard,
                                        wxString())
                : ShowThreeButtonDialog(parent, question, title, MSG_ICON_QUESTION | MSG_ESCAPE_THIRD, save,
                                        wxID_CLOSE, discard, qzx::StandardTexts::ButtonAbort.GetText());
        if (answer == wxID_SAVE)
        {
            if (RecordingSaver() && RecordingSaver()(document, parent))
                return true;
            // A save that did not happen asks again in a forced close.
            if (forced)
                continue;
            return false;
        }
        if (answer == wxID_CLOSE)
        {
            document.DiscardRecording();
            return true;
        }
        // Abort or a box closed without a choice: the document stays, unless the close is forced.
        return forced;
    }
}
