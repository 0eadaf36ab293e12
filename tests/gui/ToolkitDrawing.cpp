#include "ToolkitDrawing.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// The top-level window's drawing: an error of a window inside it stays with the drawing context.
ToolkitDrawing::ToolkitDrawing(wxWindow* window) : m_widget(wxGetTopLevelParent(window)->GetHandle())
{
    g_object_ref(m_widget);
    m_handler = g_signal_connect_after(m_widget, "draw", G_CALLBACK(AfterDraw), this);
}

ToolkitDrawing::~ToolkitDrawing()
{
    g_signal_handler_disconnect(m_widget, m_handler);
    g_object_unref(m_widget);
}

int ToolkitDrawing::AfterDraw(GtkWidget*, cairo_t* context, ToolkitDrawing* watch)
{
    ++watch->m_draws;
    const cairo_status_t status = cairo_status(context);
    if (status != CAIRO_STATUS_SUCCESS && watch->m_failure.empty())
        watch->m_failure = cairo_status_to_string(status);
    return FALSE;
}
