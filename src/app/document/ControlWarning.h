#pragma once
// The question asked once before the user takes manual control of a drive. The program installs
// the service dialog that asks it; headless tests install their own answer.
#include <functional>

class wxWindow;

// The answer that lets manual control go on; any other refuses it.
constexpr int kControlWarningAccepted = 5106;

// Shows the warning over the parent and answers the pressed button.
using ControlWarningFunction = std::function<int(wxWindow* parent)>;

// Installs the function that AskControlWarning uses from now on and returns the one installed
// before; an empty function restores the default, which refuses without asking. GUI thread only.
ControlWarningFunction InstallControlWarning(ControlWarningFunction function);
int AskControlWarning(wxWindow* parent);
