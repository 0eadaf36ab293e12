#pragma once
// The GTK, GDK and GLib calls of the windows code, taken from the toolkit library the program runs
// with: the build has the wxWidgets headers only, not those of GTK.
#ifdef __WXGTK__
#include <dlfcn.h>

// A function of the toolkit library; none where it lacks it.
template <typename Function>
Function ToolkitFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// A node of a GList.
struct ToolkitListNode
{
    void* data;
    ToolkitListNode* next;
    ToolkitListNode* prev;
};
#endif
