/*
 * Creates a text control that is read-only whatever style the caller passes, and takes it out of
 * focus handling.
 */
#include "common.wx/gui/widgets/ReadOnlyText.h"

namespace qzx
{
ReadOnlyText::ReadOnlyText(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                           long style, const wxString& name)
{
    Create(parent, id, wxEmptyString, position, size, style | wxTE_READONLY, wxDefaultValidator, name);
    // On GTK this changes the native widget, so it has to follow Create.
    SetCanFocus(false);
}
} // namespace qzx
