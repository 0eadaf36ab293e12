#pragma once
// The question before a file is saved whose parameters hold two different data sets: the dialog
// lists the parameters and the user continues with OK. The application installs the dialog;
// tests install their answer.
#include <wx/defs.h>

#include <cstdint>
#include <functional>
#include <vector>

class InverterDocument;
class wxWindow;

// Shows the differing parameters (ids in display order) and returns the id of the button that
// ended it; wxID_OK continues the save.
using DifferentDataSetsRunner =
    std::function<int(wxWindow* parent, InverterDocument& document, const std::vector<uint32_t>& ids)>;

// Installs a runner and returns the one installed before; an empty runner removes it.
DifferentDataSetsRunner InstallDifferentDataSetsRunner(DifferentDataSetsRunner runner);

// Runs the installed runner. Without one the answer is wxID_CANCEL: nothing is saved with
// differing data sets unless someone confirmed it.
int AskDifferentDataSets(wxWindow* parent, InverterDocument& document, const std::vector<uint32_t>& ids);
