#include "common.wx/gui/windows/ToolkitLoopDepth.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

int GetToolkitLoopDepth()
{
#ifdef __WXGTK__
    // Taken from the GTK library the program runs with: the build has the wxWidgets headers only.
    using MainLevel = unsigned (*)();
    static const auto mainLevel = reinterpret_cast<MainLevel>(dlsym(RTLD_DEFAULT, "gtk_main_level"));
    return mainLevel ? static_cast<int>(mainLevel()) : -1;
#else
    return -1;
#endif
}
