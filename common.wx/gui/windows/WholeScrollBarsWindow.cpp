#include "common.wx/gui/windows/WholeScrollBarsWindow.h"

#include <algorithm>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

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
    // Taken from the GTK library the program runs with.
    using Preferred = void (*)(void*, int*, int*);
    static const auto preferredWidth =
        reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    static const auto preferredHeight =
        reinterpret_cast<Preferred>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_height"));
    if (!preferredWidth || !preferredHeight)
        return least;
    // Each bar's least length, beside the other bar's thickness.
    int length = 0;
    int thickness = 0;
    if (void* vertical = m_scrollBar[ScrollDir_Vert])
    {
        preferredHeight(vertical, &length, nullptr);
        preferredWidth(vertical, &thickness, nullptr);
        least.y += length;
        least.x += thickness;
    }
    if (void* horizontal = m_scrollBar[ScrollDir_Horz])
    {
        preferredWidth(horizontal, &length, nullptr);
        preferredHeight(horizontal, &thickness, nullptr);
        least.x += length;
        least.y += thickness;
    }
#endif
    return least;
}
