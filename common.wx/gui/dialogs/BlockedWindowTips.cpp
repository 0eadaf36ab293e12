#include "common.wx/gui/dialogs/BlockedWindowTips.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/defs.h>

namespace
{
#ifdef __WXGTK__
using F = ToolkitFunctions;

void* s_topDialog = nullptr;

// GTK's window of the tips (its type is registered when the first tip is made).
bool IsTipWindow(void* widget)
{
    static const auto typeFromName = F::Find<unsigned long (*)(const char*)>(F::kTypeFromName);
    static const auto isA = F::Find<int (*)(void*, unsigned long)>(F::kTypeCheckInstanceIsA);
    static unsigned long tipType = 0;
    if (!tipType)
        tipType = typeFromName("GtkTooltipWindow");
    return tipType && widget && isA(widget, tipType);
}

// The tip window is kept above the window of the widget it shows for; the dialog's tips and those
// of windows kept above the dialog lead there.
bool ShowsForTopDialog(void* tip)
{
    static const auto transientFor = F::Find<void* (*)(void*)>(F::kWindowGetTransientFor);
    void* owner = transientFor(tip);
    // The bound guards against a cycle.
    for (int hop = 0; owner && hop < 16; ++hop, owner = transientFor(owner))
        if (owner == s_topDialog)
            return true;
    return false;
}

void HideIfBlocked(void* tip)
{
    static const auto hide = F::Find<void (*)(void*)>(F::kWidgetHide);
    if (s_topDialog && !ShowsForTopDialog(tip))
        hide(tip);
}

// Emission hook of "show", which GTK emits for the tip window once it has placed it.
int OnShow(void* /*hint*/, unsigned /*count*/, const void* values, void* /*data*/)
{
    static const auto getObject = F::Find<void* (*)(const void*)>(F::kValueGetObject);
    void* widget = getObject(values);
    if (IsTipWindow(widget))
        HideIfBlocked(widget);
    return 1;
}

bool InstallHook()
{
    for (F::Id id : {F::kTypeFromName, F::kTypeCheckInstanceIsA, F::kWindowGetTransientFor, F::kWidgetHide,
                     F::kValueGetObject, F::kWidgetGetType, F::kSignalLookup, F::kSignalAddEmissionHook,
                     F::kWindowListToplevels, F::kWidgetGetMapped, F::kListFree})
        if (!F::Address(id))
            return false;
    using Hook = int (*)(void*, unsigned, const void*, void*);
    static const auto widgetType = F::Find<unsigned long (*)()>(F::kWidgetGetType);
    static const auto lookup = F::Find<unsigned (*)(const char*, unsigned long)>(F::kSignalLookup);
    static const auto addHook = F::Find<unsigned long (*)(unsigned, unsigned, Hook, void*, void (*)(void*))>(
        F::kSignalAddEmissionHook);
    const unsigned show = lookup("show", widgetType());
    return show && addHook(show, 0, &OnShow, nullptr, nullptr) != 0;
}
#endif
} // namespace

namespace qzx
{
void BlockedWindowTips::SetTopDialog(void* dialog)
{
#ifdef __WXGTK__
    static const bool hooked = InstallHook();
    if (!hooked)
        return;
    s_topDialog = dialog;
    if (!dialog)
        return;
    static const auto listToplevels = F::Find<F::ListNode* (*)()>(F::kWindowListToplevels);
    static const auto isMapped = F::Find<int (*)(void*)>(F::kWidgetGetMapped);
    static const auto freeList = F::Find<void (*)(F::ListNode*)>(F::kListFree);
    F::ListNode* windows = listToplevels();
    for (F::ListNode* node = windows; node; node = node->next)
        if (IsTipWindow(node->data) && isMapped(node->data))
            HideIfBlocked(node->data);
    freeList(windows);
#else
    wxUnusedVar(dialog);
#endif
}
} // namespace qzx
