/*
 * Takes the file part out of a GTK file chooser at the moment its dialog is destroyed. The public
 * function connects a handler to the "destroy" signal of the dialog's widget; the handler searches
 * the widget tree for the part, cuts its signal connections to the dialog and removes it from its
 * parent. The toolkit's functions are looked up at run time, so nothing is connected unless all of
 * them were found.
 */
#include "common.wx/gui/dialogs/FileChooserTeardown.h"

#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/dialog.h>

namespace
{
#ifdef __WXGTK__
using F = ToolkitFunctions;
// Bits of GLib's signal match mask: 8 compares a handler's function, 16 its data. Arguments whose
// bit is not set are ignored, hence the zeros and nulls in the calls below.
constexpr int kMatchFunction = 1 << 3; // G_SIGNAL_MATCH_FUNC
constexpr int kMatchData = 1 << 4;     // G_SIGNAL_MATCH_DATA

// The chooser's file part (GtkFileChooserWidget) in the widget or below it.
void* FindFilePart(void* widget, unsigned long partType)
{
    static const auto isA = F::Find<int (*)(void*, unsigned long)>(F::kTypeCheckInstanceIsA);
    static const auto containerType = F::Find<unsigned long (*)()>(F::kContainerGetType);
    static const auto children = F::Find<F::ListNode* (*)(void*)>(F::kContainerGetChildren);
    static const auto freeList = F::Find<void (*)(F::ListNode*)>(F::kListFree);
    if (isA(widget, partType))
        return widget;
    // Only a container has children to ask for; other widgets end the search on this branch.
    if (!isA(widget, containerType()))
        return nullptr;
    void* found = nullptr;
    F::ListNode* list = children(widget);
    for (F::ListNode* node = list; node && !found; node = node->next)
        found = FindFilePart(node->data, partType);
    // The list belongs to the caller, the widgets in it do not: only the nodes are freed, and the
    // found widget is returned without a reference of its own.
    freeList(list);
    return found;
}

// "destroy" of the dialog's widget, ahead of the destruction of its children.
void OnDestroy(void* dialog, void* /*data*/)
{
    static const auto typeFromName = F::Find<unsigned long (*)(const char*)>(F::kTypeFromName);
    static const auto ref = F::Find<void* (*)(void*)>(F::kObjectRef);
    static const auto unref = F::Find<void (*)(void*)>(F::kObjectUnref);
    static const auto getParent = F::Find<void* (*)(void*)>(F::kWidgetGetParent);
    static const auto remove = F::Find<void (*)(void*, void*)>(F::kContainerRemove);
    static const auto disconnect = F::Find<unsigned (*)(void*, int, unsigned, unsigned, void*, void*, void*)>(
        F::kSignalDisconnectMatched);
    // GLib gives 0 for a type name not registered yet; then no such part can exist and the search
    // is skipped.
    const unsigned long partType = typeFromName("GtkFileChooserWidget");
    void* part = partType ? FindFilePart(dialog, partType) : nullptr;
    if (!part)
        return;
    // The parent's reference may be the last one, and removal drops it; this one keeps the part
    // valid until the end of the function.
    ref(part);
    // What the part still reports goes to the dialog no longer.
    disconnect(part, kMatchData, 0, 0, nullptr, nullptr, dialog);
    if (void* parent = getParent(part))
        remove(parent, part);
    unref(part);
}

bool HasAllFunctions()
{
    for (F::Id id : {F::kSignalConnectData, F::kSignalHandlerFind, F::kTypeFromName, F::kTypeCheckInstanceIsA,
                     F::kContainerGetType, F::kContainerGetChildren, F::kListFree, F::kObjectRef,
                     F::kObjectUnref, F::kWidgetGetParent, F::kContainerRemove, F::kSignalDisconnectMatched})
        if (!F::Address(id))
            return false;
    return true;
}
#endif
} // namespace

bool TearDownFileChooserWhole(wxDialog* chooser)
{
#ifdef __WXGTK__
    // The lookup runs once per process, and its answer holds for later choosers too.
    static const bool usable = HasAllFunctions();
    if (!chooser || !chooser->m_widget || !usable)
        return false;
    static const auto find = F::Find<unsigned long (*)(void*, int, unsigned, unsigned, void*, void*, void*)>(
        F::kSignalHandlerFind);
    static const auto connect =
        F::Find<unsigned long (*)(void*, const char*, void*, void*, void (*)(void*, void*), int)>(
            F::kSignalConnectData);
    void* widget = chooser->m_widget;
    // A handler already connected to this widget is found by its function, so a repeated call for
    // the same dialog succeeds without connecting a second one.
    if (find(widget, kMatchFunction, 0, 0, nullptr, reinterpret_cast<void*>(&OnDestroy), nullptr))
        return true;
    return connect(widget, "destroy", reinterpret_cast<void*>(&OnDestroy), nullptr, nullptr, 0) != 0;
#else
    wxUnusedVar(chooser);
    return false;
#endif
}
