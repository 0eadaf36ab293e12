#include "common.wx/gui/windows/ToolBarFit.h"

#include "common.wx/base/system/WxInternalsVersion.h"
#include "common.wx/gui/windows/ToolkitFunctions.h"

#include <wx/toolbar.h>

#include <algorithm>
#include <memory>

#ifdef __WXGTK__
#include <cstddef>

// The GTK tool bar is found in wxToolBar's widget as wxWidgets 3.2 builds it.
static_assert(kWxInternalsAsWritten,
              "written against wxWidgets 3.2's wxToolBar: check where its GtkToolbar is");
#endif

namespace
{
#ifdef __WXGTK__
// The few GTK calls needed, with GLib's GType as GTK 3 has it.
using GType = size_t;
using GListNode = ToolkitFunctions::ListNode;

using Functions = ToolkitFunctions;
using SetFlag = void (*)(void*, int);

struct Gtk
{
    GType (*toolbarType)() = Functions::Find<GType (*)()>(Functions::kToolbarGetType);
    GType (*toolItemType)() = Functions::Find<GType (*)()>(Functions::kToolItemGetType);
    GType (*toolButtonType)() = Functions::Find<GType (*)()>(Functions::kToolButtonGetType);
    GType (*binType)() = Functions::Find<GType (*)()>(Functions::kBinGetType);
    int (*isA)(void*, GType) = Functions::Find<int (*)(void*, GType)>(Functions::kTypeCheckInstanceIsA);
    void* (*binChild)(void*) = Functions::Find<void* (*)(void*)>(Functions::kBinGetChild);
    GListNode* (*children)(void*) = Functions::Find<GListNode* (*)(void*)>(Functions::kContainerGetChildren);
    void (*freeList)(GListNode*) = Functions::Find<void (*)(GListNode*)>(Functions::kListFree);
    SetFlag setHomogeneous = Functions::Find<SetFlag>(Functions::kToolItemSetHomogeneous);
    SetFlag setCanFocus = Functions::Find<SetFlag>(Functions::kWidgetSetCanFocus);

    bool IsComplete() const
    {
        return toolbarType && toolItemType && toolButtonType && binType && isA && binChild && children &&
               freeList && setHomogeneous && setCanFocus;
    }
};

// Calls the function with each GTK tool item of the tool bar.
template <class Function>
void ForEachToolItem(wxToolBar* toolBar, const Gtk& gtk, const Function& function)
{
    if (!gtk.IsComplete())
        return;
    // The GTK tool bar is the window's widget or the child of its event box.
    void* widget = toolBar->GetHandle();
    if (widget && !gtk.isA(widget, gtk.toolbarType()) && gtk.isA(widget, gtk.binType()))
        widget = gtk.binChild(widget);
    if (!widget || !gtk.isA(widget, gtk.toolbarType()))
        return;
    GListNode* items = gtk.children(widget);
    for (GListNode* node = items; node; node = node->next)
        if (node->data && gtk.isA(node->data, gtk.toolItemType()))
            function(node->data);
    gtk.freeList(items);
}

void UseOwnToolWidths(wxToolBar* toolBar)
{
    static const Gtk gtk;
    ForEachToolItem(toolBar, gtk, [](void* item) { gtk.setHomogeneous(item, 0); });
}

void TakeButtonsOutOfTabOrder(wxToolBar* toolBar)
{
    static const Gtk gtk;
    // The button inside each tool button.
    ForEachToolItem(toolBar, gtk,
                    [](void* item)
                    {
                        if (gtk.isA(item, gtk.toolButtonType()))
                            if (void* button = gtk.binChild(item))
                                gtk.setCanFocus(button, 0);
                    });
}
#else
void UseOwnToolWidths(wxToolBar*) {}
void TakeButtonsOutOfTabOrder(wxToolBar*) {}
#endif
} // namespace

void KeepToolButtonsOutOfTabOrder(wxToolBar* toolBar)
{
    if (toolBar)
        TakeButtonsOutOfTabOrder(toolBar);
}

void FitToolBarToWidth(wxToolBar* toolBar, wxWindow* narrowable)
{
    if (!toolBar)
        return;
    UseOwnToolWidths(toolBar);
    const int wanted = narrowable ? narrowable->GetSize().x : 0;
    const int least = narrowable ? std::min(wanted, 3 * narrowable->GetSize().y) : 0;
    // The width the tools need in the bar's present style, the narrowable control at its wanted width.
    const auto needed = [toolBar, narrowable, wanted]
    {
        toolBar->InvalidateBestSize();
        const int width = toolBar->GetBestSize().x;
        return narrowable ? width + wanted - narrowable->GetSize().x : width;
    };
    // The width the tools need with their labels, measured whenever the labels are shown.
    auto labelledWidth = std::make_shared<int>(0);
    const auto fit = [toolBar, narrowable, wanted, least, needed, labelledWidth]
    {
        const long style = toolBar->GetWindowStyleFlag();
        const bool labelled = (style & wxTB_TEXT) != 0;
        if (labelled)
            *labelledWidth = needed();
        const int width = toolBar->GetSize().x;
        if (width <= 0)
            return;
        const bool fits = *labelledWidth <= width;
        if (fits != labelled)
        {
            toolBar->SetWindowStyleFlag(fits ? style | wxTB_TEXT : style & ~wxTB_TEXT);
            toolBar->InvalidateBestSize();
        }
        // Not before the bar is laid out in its window: its width is not the window's yet.
        if (!narrowable || !toolBar->IsShownOnScreen())
            return;
        const int narrowed = fits ? wanted : std::clamp(wanted - (needed() - width), least, wanted);
        if (narrowed != narrowable->GetSize().x)
        {
            narrowable->SetSize(wxSize(narrowed, narrowable->GetSize().y));
            toolBar->InvalidateBestSize();
        }
    };
    toolBar->Bind(wxEVT_SIZE,
                  [toolBar, fit](wxSizeEvent& event)
                  {
                      event.Skip();
                      // Not while GTK lays the tool bar out: the new height would wait for the next resize.
                      toolBar->CallAfter(fit);
                  });
    fit();
}
