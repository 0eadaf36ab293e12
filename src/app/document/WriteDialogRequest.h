#pragma once
// What the device document hands to the write dialog: the dialog's constructor arguments and the
// ids to write. The runner shows the dialog modally, leaves the dialog's id list in ids and
// returns the id of the button that ended it.
#include "device/protocol/DriveBinding.h"
#include "device/records/NativeIDList.h"

#include <wx/string.h>

#include <functional>

class DrevanParameterObjectVector;
class wxEvtHandler;
class wxWindow;

struct WriteDialogRequest
{
    wxWindow* parent = nullptr;
    wxString port;
    DrevanParameterObjectVector* parameters = nullptr;
    int accessLevel = 0;
    int writeMode = 0;
    NativeIDList ids;
    // Receives the values the dialog writes (the document).
    wxEvtHandler* forwardTarget = nullptr;
    // The document's drive: nothing is written into another one.
    DriveBindingPtr driveBinding;
};

using WriteDialogRunner = std::function<int(WriteDialogRequest&)>;
