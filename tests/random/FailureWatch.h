#pragma once
// The faults a random run fails on, seen inside the process so that the report names the events
// before them: a sanitizer report or a crash (the report is the sanitizer's or the signal's), a
// critical or a size warning that GTK or GLib logs and a wx assertion (the lines of the
// toolkit-complaint list), and a message box of an internal error (E99998, E99999). Each prints the
// seed and the last events; all but the crash end the process with status 1 at once. It keeps the
// message boxes and counts the modal dialogs, by which the check of what arrives knows a refused
// value and an edit whose keys went to a dialog.
#include <string>

class FailureWatch
{
public:
    // Before the toolkit starts: its log, the sanitizers' end and the crash signals.
    static void InstallEarly();
    // Once the program has set up its assertion report and message presenter: both are watched
    // until the process ends.
    static void WatchProgram();
    // The message boxes the program has shown so far, the text of the last, and the text of the one
    // at the count (0 the first; empty when there is none).
    static long MessageBoxes();
    static std::string LastMessage();
    static std::string Message(long number);
    // The modal dialogs (message boxes too) shown so far, and the last one's class and title.
    static long ModalDialogs();
    static std::string LastModalDialog();
};
