#pragma once
// The end of a file chooser's toolkit dialog. A moment after each change of the typed name GTK's
// chooser reports its selection from a timer, and the timer outlives the chooser's destruction as
// long as anything still holds the chooser's file part: a dialog destroyed within that moment (Escape
// right after Tab completed a name, a dialog answered at once) had the timer work on its destroyed
// file list (six Gtk-CRITICALs, gtk_tree_view_get_selection and kin). When the dialog is destroyed,
// its file part is taken out of it whole and let go: it goes, its timers with it, when its last
// holder lets it go.
class wxDialog;

// Connects the handler to the destruction of the file chooser's toolkit dialog, once for the
// dialog's life; false when it could not (no file chooser, or the toolkit lacks a function).
bool TearDownFileChooserWhole(wxDialog* chooser);
