#pragma once

// The rules that every window of the program follows from its start on: a modal dialog stays above
// the windows it blocks, keys typed before the window manager moves the keyboard go where they were
// typed for, and Return never ticks a check box. The program's start installs them, and so do the
// window tests, through this one function.
void InstallWindowRules();
