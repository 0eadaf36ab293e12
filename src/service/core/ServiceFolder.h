#pragma once
// The folder the service dialogs read their shipped files from (resources/logo.*, custom1): the
// program's folder unless a test installs another.
#include <wx/string.h>

#include <functional>

using ServiceFolderFunction = std::function<wxString()>;

wxString GetServiceFolder();
// Installs the function and gives back the previous one; an empty function restores the default.
ServiceFolderFunction InstallServiceFolder(ServiceFolderFunction function);
