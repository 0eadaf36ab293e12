#pragma once
#include "common.wx/base/texts/ResText.h"

namespace qzx
{
// Resource text for a button caption: the caption is the default and, without "&", the key.
class ResTextButton : public ResText
{
public:
    ResTextButton(const wxString& caption, const wxString& context) : ResText(context, caption, caption) {}
    wxString GetEntryType() const override { return "Button"; }
};
} // namespace qzx
