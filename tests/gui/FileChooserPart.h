#pragma once
#include <gtk/gtk.h>

// The file part of GTK's file chooser dialog (its GtkFileChooserWidget), found below the widget; null
// when there is none.
GtkWidget* FileChooserPart(GtkWidget* widget);
