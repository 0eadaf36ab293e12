#pragma once
// The question before a document with an oscilloscope recording that was never saved closes.
#include <functional>

class InverterDocument;
class wxWindow;

// Saves the document's recording as a scope file, asking for the path over the window; true when
// it was saved. The oscilloscope windows install it at start-up.
using RecordingSaveFlow = std::function<bool(InverterDocument&, wxWindow*)>;
RecordingSaveFlow& RecordingSaver();

// Stops a running recording; then, with an unsaved complete recording (never in a batch run),
// asks whether to save it: Save runs the save flow, Discard lets it go, Abort or a closed box keeps
// the document. A forced close (one that cannot be refused) offers Save and Discard only and asks
// again after a save that did not happen. True when closing may go on.
bool AskAboutUnsavedRecording(InverterDocument& document, bool forced);
