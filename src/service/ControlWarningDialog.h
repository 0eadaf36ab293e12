#pragma once
// The safety warning the user must acknowledge before the PC first takes manual control of a drive.
class wxWindow;

// Shows the warning modally; wxID_FORWARD (Continue) or wxID_CANCEL (Cancel or closing).
int ShowControlWarning(wxWindow* parent);
