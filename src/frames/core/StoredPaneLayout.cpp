#include "frames/core/StoredPaneLayout.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/system/StoredValues.h"
#include "common.wx/base/system/WxInternalsVersion.h"

#include <wx/arrstr.h>

// The grammar is that of wxAuiManager::SavePaneInfo and LoadPaneInfo in wxWidgets 3.2.
static_assert(kWxInternalsAsWritten,
              "written against wxWidgets 3.2's pane-info text: check the fields and ranges of its reader");

namespace
{
using qzx::kMaxScreenCoordinate;

// The escaped delimiters of a name or caption, as the pane-info reader takes them.
wxString Unescaped(wxString text)
{
    text.Replace(wxS("\\|"), wxS("|"));
    text.Replace(wxS("\\;"), wxS(";"));
    return text;
}

bool ReadInt(const wxString& text, int32_t lowest, int32_t highest, int32_t& value)
{
    int32_t read = 0;
    if (!StringToInt32(text, 10, read) || read < lowest || read > highest)
        return false;
    value = read;
    return true;
}

// An extent up to the largest one, or -1 when the pane leaves it unset.
bool ReadExtent(const wxString& text, int32_t& value, int32_t largest = kMaxScreenCoordinate)
{
    return ReadInt(text, -1, largest, value);
}
} // namespace

std::optional<StoredPaneLayout> StoredPaneLayout::Check(const wxString& text, const wxString& paneName,
                                                        int32_t screenWidth, int32_t screenHeight)
{
    // Split as the reader splits: at ";" but not at an escaped "\;".
    wxString parts = text;
    parts.Replace(wxS("\\;"), wxS("\b"));
    StoredPaneLayout layout;
    int32_t unused = 0;
    for (wxString part : wxSplit(parts, ';', '\0'))
    {
        part.Replace(wxS("\b"), wxS("\\;"));
        wxString name = part.BeforeFirst('=');
        wxString value = part.AfterFirst('=');
        name.MakeLower().Trim(true).Trim(false);
        value.Trim(true).Trim(false);
        // The reader ends at the first part without a name.
        if (name.empty())
            break;
        bool valid = true;
        if (name == wxS("name"))
            valid = Unescaped(value) == paneName;
        else if (name == wxS("caption"))
            valid = true;
        else if (name == wxS("state"))
        {
            uint32_t state = 0;
            valid = StringToUInt32(value, 10, state) && (state & ~kAllowedStates) == 0;
            layout.floating = valid && (state & kFloating) != 0;
        }
        else if (name == wxS("dir"))
        {
            int32_t side = 0;
            valid = ReadInt(value, kDockRight, kDockLeft, side) && (side == kDockRight || side == kDockLeft);
        }
        else if (name == wxS("layer") || name == wxS("row") || name == wxS("pos"))
            valid = ReadInt(value, 0, kMaxDockIndex, unused);
        else if (name == wxS("prop"))
            valid = ReadInt(value, 0, kMaxProportion, unused);
        else if (name == wxS("bestw") || name == wxS("besth") || name == wxS("maxw") || name == wxS("maxh"))
            valid = ReadExtent(value, unused);
        else if (name == wxS("minw"))
            valid = ReadExtent(value, unused, screenWidth);
        else if (name == wxS("minh"))
            valid = ReadExtent(value, unused, screenHeight);
        else if (name == wxS("floatx"))
            valid = ReadInt(value, -kMaxScreenCoordinate, kMaxScreenCoordinate, layout.floatX);
        else if (name == wxS("floaty"))
            valid = ReadInt(value, -kMaxScreenCoordinate, kMaxScreenCoordinate, layout.floatY);
        else if (name == wxS("floatw"))
            valid = ReadExtent(value, layout.floatWidth);
        else if (name == wxS("floath"))
            valid = ReadExtent(value, layout.floatHeight);
        else
            valid = false; // the reader fails on a name it does not know
        if (!valid)
            return std::nullopt;
    }
    return layout;
}
