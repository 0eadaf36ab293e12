#pragma once
#include "common.wx/base/texts/ResText.h"

namespace qzx
{
// Resource text for menu titles and items, their help strings, tool-bar labels and tool tips.
class ResTextMenu : public ResText
{
public:
    using ResText::ResText;
    wxString GetEntryType() const override { return "Menu"; }
};
} // namespace qzx
