#pragma once
#include "common.wx/base/texts/ResText.h"

namespace qzx
{
// Resource text for error and warning messages.
class ResTextError : public ResText
{
public:
    using ResText::ResText;
    wxString GetEntryType() const override { return "Error"; }
};
} // namespace qzx
