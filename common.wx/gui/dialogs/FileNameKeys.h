#pragma once
// Keys in the name field of a file chooser (GTK's GtkFileChooserEntry: the name of a save dialog, the
// typed location of an open dialog).
// - Tab completes the typed name as far as the names of the folder shown agree, or rings the bell;
//   with a part of the name selected it moves the cursor to the end of the selection. The toolkit's
//   own Tab loses a copy of the text before the cursor, and of the completion, at every completion;
//   the handler takes the key ahead of it, also when the completion's list hands the key on, and
//   completes as it does.
// - Return accepts the name also when typed right after it. The chooser makes its accept button
//   sensitive only when a timer reports the changed name, a moment after the last key, and drops a
//   Return that finds the button insensitive (a dialog that opens without a name has it so); the
//   handler brings the button up to date first.
// - Typed into a folder that cannot be read (one that does not exist), the name is not completed
//   inline: the chooser's completion tried it from the folder's missing names at every key
//   (Gtk-CRITICAL: gtk_tree_model_get_iter_first).
class wxDialog;

// Connects the handler to each name field that takes the keyboard in the file chooser; returns the
// toolkit's id of the chooser's handler that does so, 0 when none was connected (no file chooser, or
// the toolkit lacks a function).
unsigned long HandleFileNameKeys(wxDialog* chooser);
