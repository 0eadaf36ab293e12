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

CloseAnswer AskAboutUnsavedRecording(InverterDocument& document, bool forced)
{
    if (DeviceServices::Get().IsBatch())
        return CloseAnswer::Save;
    // A close that cannot be refused has no Abort that would let the recording go on.
    if (forced)
        document.StopScope();
    if (document.GetScopeState() != InverterDocument::kScopeRecording && !document.HasUnsavedRecording())
        return CloseAnswer::Save;
    wxWindow* parent = document.GetDocumentWindow();
    return AskCloseQuestion(parent, SaveDialogTexts::RecordingQuestion.GetText(), SaveDialogTexts::SaveAnd,
                            forced,
                            [&document, parent]
                            {
                                document.StopScope();
                                // A recording that ended without a sample holds nothing to save.
                                if (!document.HasUnsavedRecording())
                                    return true;
                                return RecordingSaver() && RecordingSaver()(document, parent);
                            });
}

void LetRecordingGo(InverterDocument& document)
{
    document.StopScope();
    document.DiscardRecording();
}
