#pragma once

#include <wx/gdicmn.h>

#include <algorithm>
#include <utility>

// A window that takes no size below its least size (its min size unless a subclass knows better),
// also where its parent is squeezed below its own: it then reaches out of the parent's edge and is
// clipped there, instead of the toolkit getting less room than the window's parts (tabs, scroll
// bars) need.
template <class Window>
class MinSizeKept : public Window
{
public:
    template <class... Arguments>
    explicit MinSizeKept(Arguments&&... arguments) : Window(std::forward<Arguments>(arguments)...)
    {
    }

protected:
    virtual wxSize GetKeptSize() const { return this->GetMinSize(); }

    void DoSetSize(int x, int y, int width, int height, int flags) override
    {
        const wxSize least = GetKeptSize();
        if (width >= 0)
            width = std::max(width, least.x);
        if (height >= 0)
            height = std::max(height, least.y);
        Window::DoSetSize(x, y, width, height, flags);
    }
};
