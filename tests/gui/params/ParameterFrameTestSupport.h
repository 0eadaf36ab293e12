#pragma once
// Shared set-up of the parameter frame and parameter menu tests: a document read from the grid
// fixture, menu commands, message texts and the frames' saved settings.
#include "app/document/InverterDocument.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class ParameterFrame;
class ParameterGrid;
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
// Adds an MMI entry, which the simulator demo lacks, for the MMI Administration: "Display contrast"
// at index 1 of group 0, values 0 to 9 (default 5, value 7), written from level 2.
void AddMmiEntry(InverterDocument& document, uint32_t id);
// Sets the property of the document's object, which it adds when absent.
void SetProperty(InverterDocument& document, uint32_t id, const wxString& name, const wxVariant& value);
// The Parameter window (or one of the Administrations) that the window's menu command opens, on screen
// and done with its first activation; none when none came.
ParameterFrame* OpenParameterFrame(wxWindow* window, int command);
// Puts the grid's cursor on the cell of the id's property and brings it into sight; false, and a
// failure, when the grid has no such cell.
bool PutCursorOn(ParameterGrid* grid, uint32_t id, const wxString& key);
} // namespace paramtest
