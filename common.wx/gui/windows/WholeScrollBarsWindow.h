#pragma once

#include "common.wx/gui/windows/MinSizeKept.h"

#include <wx/scrolwin.h>

// A scrolled window that takes no size below what its scroll bars need: made as small as its
// parent goes, it reaches out of the parent's edge, which clips it, instead of the toolkit being
// given scroll bars shorter than their own least length.
class WholeScrollBarsWindow : public MinSizeKept<wxScrolledWindow>
{
public:
    using MinSizeKept<wxScrolledWindow>::MinSizeKept;

protected:
    wxSize GetKeptSize() const override;
};
