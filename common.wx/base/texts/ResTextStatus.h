#pragma once
#include "common.wx/base/texts/ResText.h"

namespace qzx
{
// Resource text for tool tips of the connection indicator.
class ResTextStatus : public ResText
{
public:
    using ResText::ResText;
    wxString GetEntryType() const override { return "Status"; }
};
} // namespace qzx
