#pragma once
// What the value rows and manual-control items share: error boxes and writes, value looks, the
// centred check-box cell, the data-set picture, the run state of start and stop buttons, the row's
// best size and its tooltips. Rows are horizontal box sizers, which take no horizontal alignment
// and no centring beside wxEXPAND.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <initializer_list>

class ControlItem;
class InverterDocument;
class wxCommandEvent;
class wxSizer;
class wxStaticText;
class wxToggleButton;
class wxWindow;

namespace ValueItemRows
{
// The error box over the item with the document's error text of the code for the item's id. The box
// runs a loop that may delete the item's window: a caller touches the item afterwards only when a
// wxWeakRef says it lives; so with the two below.
void ShowWriteError(ControlItem& item, int messageCode);
// The same, but not while another box of the same flag is open.
void ShowWriteErrorOnce(ControlItem& item, int messageCode, bool& boxOpen);
// The error box for the reply event of a write: its extra long is the result, 0 for written.
void ShowWriteResult(ControlItem& item, const wxCommandEvent& reply);
// Writes the value as "manual override" of the item's object (the reply goes to the item with the
// id) and shows the error box when the write is refused. Returns the result, 0 for accepted.
int WriteManualOverride(ControlItem& item, bool value, int replyId);
// E99998 for a layout value the item does not know, naming the source file and line.
void ShowLayoutError(wxWindow* parent, const wxString& sourceFile, int line);

// Font and text colour of a value control for the property's state: modified in a device
// document, modified in a file document, or unchanged.
void ApplyValueLook(wxWindow* control, const InverterDocument& document, uint32_t nativeId,
                    const wxString& property);

// The check box in a value-column cell of the width: square spacers before and after it.
void AddCentredCheckBox(wxSizer* sizer, wxWindow* checkBox, int cellWidth, int flags);

// The data-set picture of a parameter shown with its property; empty path for none.
struct DataSetPicture
{
    wxString path;
    wxString text;
};
DataSetPicture ChooseDataSetPicture(const InverterDocument& document, uint32_t nativeId,
                                    const wxString& displayed);
// Adds the picture with its text as tooltip when the file loads; false when it does not.
bool AddDataSetPicture(wxWindow* parent, wxSizer* sizer, const DataSetPicture& picture);

// Running: start pressed and disabled, stop released and enabled; stopped: the reverse. A
// writable flag false leaves both disabled.
void ShowRunState(wxToggleButton* start, wxToggleButton* stop, bool running, bool writable = true);

// The best size of a row: its label, the value and label columns and 25 wide; as high as a line
// of text or the control height, whichever is more.
wxSize RowBestSize(const ControlItem& item, const wxString& label, int controlHeight = 0);
// The "infotext" of the item's object as the tooltip of each window (null ones skipped).
void ShowInfoText(ControlItem& item, std::initializer_list<wxWindow*> windows);

// A row laid out on a schematic of the scale: its label and number texts take the base point size
// scaled as the text items scale theirs, and smaller, down to half the base size, while the row
// leaves the label too little room to show it whole.
void ScaleRowTexts(wxWindow& row, wxStaticText* label, wxStaticText* idText, int basePointSize, double scale);
// Widens the row's column of the field to the width the field needs to show its text whole, where
// the column is narrower; a column never narrows again. With rowWidening the row grows too (its
// least width, when its sizer's hints gave it one, and by the count, which its best size adds),
// for a parent that lays it out; without, the row keeps its size (a schematic places it). True when
// the column grew.
bool WidenFieldColumn(wxWindow& row, wxWindow* field, int needed, int* rowWidening);
// Whether the text's label fits whole into its window in its font.
bool ShowsWhole(const wxStaticText& text);

// Height of a default single-line text control in the parent.
int TextControlHeight(wxWindow* parent);
} // namespace ValueItemRows
