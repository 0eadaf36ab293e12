#pragma once
// Writes the name of a parameter (kind 2), an MMI item (kind 14) or the PROFINET station name
// (kind 22); any other kind answers 8.
#include "device/commands/DrevanCommandProcessor.h"
#include "device/records/NativeID.h"

#include <wx/string.h>

class DrevanSetNameCommand : public DrevanCommandProcessor
{
public:
    // Mode of the reply of a name write.
    static constexpr int32_t kNameMode = 3;

    DrevanSetNameCommand(NativeID nativeId, const wxString& text);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    NativeID m_nativeId;
    wxString m_text;
};
