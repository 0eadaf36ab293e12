#include "app/docview/RecordingCloseQuestion.h"

#include "app/docview/CloseQuestion.h"
#include "app/docview/SaveDialogTexts.h"
#include "app/document/InverterDocument.h"
#include "device/DeviceServices.h"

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
    wxWindow* parent = document.GetDocumentWindow();
    const CloseAnswer answer = AskCloseQuestion(
        parent, SaveDialogTexts::RecordingQuestion.GetText(), SaveDialogTexts::SaveAnd, forced,
        [&document, parent] { return RecordingSaver() && RecordingSaver()(document, parent); });
    if (answer == CloseAnswer::Discard)
        document.DiscardRecording();
    return answer != CloseAnswer::Stay;
}
