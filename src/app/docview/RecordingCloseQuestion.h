#pragma once
// The question before a document with a finished oscilloscope recording that was never saved
// closes.
#include <functional>

class InverterDocument;
class wxWindow;

// Saves the document's recording as a scope file, asking for the path over the window; true when
// it was saved. The oscilloscope windows install it at start-up.
using RecordingSaveFlow = std::function<bool(InverterDocument&, wxWindow*)>;
RecordingSaveFlow& RecordingSaver();

// With an unsaved complete recording (never in a batch run) asks whether to save it: Save runs
// the save flow, Discard drops it, Abort or a closed box keeps the document. True when closing may
// go on.
bool AskAboutUnsavedRecording(InverterDocument& document);
