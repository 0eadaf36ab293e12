/*
 * Reads how deep the toolkit's main loops are nested, with -1 carried through as the unknown
 * depth.
 */
#include "common.wx/gui/windows/ToolkitLoopDepth.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"

int GetToolkitLoopDepth()
{
#ifdef __WXGTK__
    using MainLevel = unsigned (*)();
    // Looked up once, at the first call: a Hidden object made later does not change the result.
    static const auto mainLevel = ToolkitFunctions::Find<MainLevel>(ToolkitFunctions::kMainLevel);
    return mainLevel ? static_cast<int>(mainLevel()) : -1;
#else
    return -1;
#endif
}

int NextToolkitLoopDepth()
{
    const int depth = GetToolkitLoopDepth();
    return depth >= 0 ? depth + 1 : -1;
}

bool IsToolkitLoopInside(int depth)
{
    return depth >= 0 && GetToolkitLoopDepth() > depth;
}
