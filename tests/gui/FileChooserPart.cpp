/*
 * Searches the widget tree depth first, starting with the widget itself, and stops at the first
 * match; each level frees its own child list.
 */
#include "FileChooserPart.h"

GtkWidget* FileChooserPart(GtkWidget* widget)
{
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* node = children; node && !found; node = node->next)
            found = FileChooserPart(GTK_WIDGET(node->data));
        g_list_free(children);
    }
    return found;
}
