#include "common.wx/gui/windows/WholeScrollBarsWindow.h"

#include "common.wx/gui/windows/WindowFunctions.h"

wxSize WholeScrollBarsWindow::GetKeptSize() const
{
    wxSize least(0, 0);
#ifdef __WXGTK__
    // Each bar's least length, beside the other bar's thickness.
    if (void* vertical = m_scrollBar[ScrollDir_Vert])
        least += GetToolkitWidgetMinSize(vertical);
    if (void* horizontal = m_scrollBar[ScrollDir_Horz])
        least += GetToolkitWidgetMinSize(horizontal);
#endif
    return least;
}
