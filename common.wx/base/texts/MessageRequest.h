#pragma once
#include "common.wx/base/texts/MessageStyle.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>
#include <optional>

class wxWindow;

namespace qzx
{
// One message box as asked for by the show functions: everything a presenter needs to
// show it, or to record it instead.
struct MessageRequest
{
    wxWindow* parent = nullptr;
    wxString message;
    wxString caption;
    uint32_t style = 0;

    // Custom form: up to three buttons with the caller's ids and labels (id 0 / empty
    // label: no button). The standard form takes its buttons from the style word.
    bool custom = false;
    std::array<int, 3> ids{};
    std::array<wxString, 3> labels;

    // Error box: the details list shown under the message, when one was given.
    std::optional<wxArrayString> details;

    // The id the box returns when it is closed through its close box without a choice:
    // the custom form's escape button (by the escape bits), else wxID_CANCEL.
    int CloseAnswer() const;
};
} // namespace qzx
