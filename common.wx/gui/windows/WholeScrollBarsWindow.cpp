#include "common.wx/gui/windows/WholeScrollBarsWindow.h"

#include "common.wx/gui/windows/WindowFunctions.h"

#include <algorithm>

void WholeScrollBarsWindow::DoSetSize(int x, int y, int width, int height, int flags)
{
    const wxSize least = GetScrollBarsLeastSize();
    if (width >= 0)
        width = std::max(width, least.x);
    if (height >= 0)
        height = std::max(height, least.y);
    wxScrolledWindow::DoSetSize(x, y, width, height, flags);
}

wxSize WholeScrollBarsWindow::GetScrollBarsLeastSize() const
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
