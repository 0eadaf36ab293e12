#pragma once
#include "common.wx/base/texts/ResText.h"

// Resource text of the installation program; carried by the language files, never shown.
class ResTextSetup : public qzx::ResText
{
public:
    using qzx::ResText::ResText;
    wxString GetEntryType() const override { return "Setup"; }
};
