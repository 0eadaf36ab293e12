#pragma once
// The check of an open dialog that asks for an existing file (the file-must-exist style). wxWidgets
// checks the name the chooser accepted with a GLib call that takes no empty name, and the chooser
// accepts now and then without a file, where a name was typed and Return and Escape came in quick
// turns (GLib-CRITICAL: g_file_test: assertion 'filename != NULL'). For the run of the dialog the
// check is the program's instead: an accept without a file leaves the dialog open as it is, and one
// of a name that does not exist says so, as wxWidgets did, and leaves the dialog open.
#include "common.wx/base/texts/ResText.h"

class wxFileDialog;

namespace qzx
{
class ExistingFileCheck
{
public:
    // Takes the check over for the dialog's modal run (the style is off meanwhile); false, and nothing
    // done, when the dialog lacks the style.
    static bool Take(wxFileDialog* dialog);
    // Gives the check back at the end of the run, the style on again.
    static void Give(wxFileDialog* dialog);

    // The box of a name that does not exist.
    static ResText ChooseExistingFile;
};
} // namespace qzx
