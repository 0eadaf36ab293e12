#pragma once
// The question before a document with an oscilloscope recording that was never saved closes.
#include <functional>

enum class CloseAnswer;
class InverterDocument;
class wxWindow;

// Saves the document's recording as a scope file, asking for the path over the window; true when
// it was saved. The oscilloscope windows install it at start-up.
using RecordingSaveFlow = std::function<bool(InverterDocument&, wxWindow*)>;
RecordingSaveFlow& RecordingSaver();

// With a recording that was never saved, complete or still running (never in a batch run), asks
// whether to save it: Save stops a running one and runs the save flow, Discard lets it go, Abort
// or a closed box keeps the document and the recording running. A forced close (one that cannot be
// refused) stops a running recording before it asks. Stay when the document stays; Discard when
// the user let the recording go, which LetRecordingGo ends once the rest of the close agreed; Save
// when it was saved or there was nothing to ask about.
CloseAnswer AskAboutUnsavedRecording(InverterDocument& document, bool forced);
// Stops a running recording and no longer asks about it.
void LetRecordingGo(InverterDocument& document);
