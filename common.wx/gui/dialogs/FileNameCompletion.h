#pragma once
// Tab in the name field of a file chooser (GTK's GtkFileChooserEntry) completes the typed name as far
// as the names of the folder shown agree, or rings the bell; with a part of the name selected it moves
// the cursor to the end of the selection. The toolkit's own Tab loses a copy of the text before the
// cursor, and of the completion, at every completion; the handler takes the key ahead of it, also when
// the completion's list hands the key on, and completes as it does.
class wxDialog;

// Connects the handler to each name field that takes the keyboard in the file chooser; returns the
// toolkit's id of the chooser's handler that does so, 0 when none was connected (no file chooser, or
// the toolkit lacks a function).
unsigned long CompleteFileNamesOnTab(wxDialog* chooser);
