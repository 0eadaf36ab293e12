#pragma once
// Shared set-up of the parameter frame and parameter menu tests: a document read from the grid
// fixture, menu commands, message texts and the frames' saved settings.
#include "app/document/InverterDocument.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class wxWindow;
namespace qzx
{
class MessageRecorder;
}

namespace paramtest
{
// A document over the parameters of tests/data/params/grid-document.xml; with a port it counts as
// a device document (not connected).
std::unique_ptr<InverterDocument> LoadGridDocument(bool device);
// Sends the menu command to the window as its menu bar would.
void SendMenu(wxWindow* window, int id);
// The texts of the boxes shown since the last call.
std::vector<wxString> TakeMessageTexts(qzx::MessageRecorder& messages);
// Forgets the saved settings of the frames' windows and grids.
void ForgetWindowSettings();
} // namespace paramtest
