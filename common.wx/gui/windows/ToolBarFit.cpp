#include "common.wx/gui/windows/ToolBarFit.h"

#include <wx/toolbar.h>

#include <memory>

#ifdef __WXGTK__
#include "common.wx/gui/windows/ToolkitFunction.h"

#include <cstddef>
#endif

namespace
{
#ifdef __WXGTK__
using GType = size_t;

struct Gtk
{
    GType (*toolbarType)() = ToolkitFunction<GType (*)()>("gtk_toolbar_get_type");
    GType (*toolItemType)() = ToolkitFunction<GType (*)()>("gtk_tool_item_get_type");
    GType (*binType)() = ToolkitFunction<GType (*)()>("gtk_bin_get_type");
    int (*isA)(void*, GType) = ToolkitFunction<int (*)(void*, GType)>("g_type_check_instance_is_a");
    void* (*binChild)(void*) = ToolkitFunction<void* (*)(void*)>("gtk_bin_get_child");
    ToolkitListNode* (*children)(void*) =
        ToolkitFunction<ToolkitListNode* (*)(void*)>("gtk_container_get_children");
    void (*freeList)(ToolkitListNode*) = ToolkitFunction<void (*)(ToolkitListNode*)>("g_list_free");
    void (*setHomogeneous)(void*,
                           int) = ToolkitFunction<void (*)(void*, int)>("gtk_tool_item_set_homogeneous");

    bool IsComplete() const
    {
        return toolbarType && toolItemType && binType && isA && binChild && children && freeList &&
               setHomogeneous;
    }
};

void UseOwnToolWidths(wxToolBar* toolBar)
{
    static const Gtk gtk;
    if (!gtk.IsComplete())
        return;
    // The GTK tool bar is the window's widget or the child of its event box.
    void* widget = toolBar->GetHandle();
    if (widget && !gtk.isA(widget, gtk.toolbarType()) && gtk.isA(widget, gtk.binType()))
        widget = gtk.binChild(widget);
    if (!widget || !gtk.isA(widget, gtk.toolbarType()))
        return;
    ToolkitListNode* items = gtk.children(widget);
    for (ToolkitListNode* node = items; node; node = node->next)
        if (node->data && gtk.isA(node->data, gtk.toolItemType()))
            gtk.setHomogeneous(node->data, 0);
    gtk.freeList(items);
}
#else
void UseOwnToolWidths(wxToolBar*) {}
#endif
} // namespace

void FitToolBarToWidth(wxToolBar* toolBar)
{
    if (!toolBar)
        return;
    UseOwnToolWidths(toolBar);
    // The width the tools need with their labels, measured whenever the labels are shown.
    auto labelledWidth = std::make_shared<int>(0);
    const auto fit = [toolBar, labelledWidth]
    {
        const long style = toolBar->GetWindowStyleFlag();
        const bool labelled = (style & wxTB_TEXT) != 0;
        if (labelled)
        {
            toolBar->InvalidateBestSize();
            *labelledWidth = toolBar->GetBestSize().x;
        }
        const int width = toolBar->GetSize().x;
        if (width <= 0)
            return;
        const bool fits = *labelledWidth <= width;
        if (fits == labelled)
            return;
        toolBar->SetWindowStyleFlag(fits ? style | wxTB_TEXT : style & ~wxTB_TEXT);
        toolBar->InvalidateBestSize();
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
