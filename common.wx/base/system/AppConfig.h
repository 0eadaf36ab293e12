#pragma once
#include <wx/string.h>

class wxConfigBase;

// The program's configuration: one wxFileConfig in the XDG layout,
// $XDG_CONFIG_HOME/<name>/<name>.conf (~/.config when the variable is not set).
namespace qzx
{
// The names the configuration is created with; the application sets them from its brand texts.
// Until then the application's name is used (or "DREVANpc" without an application object).
void SetAppConfigNames(const wxString& appName, const wxString& vendorName);
wxString GetAppConfigName();
wxString GetAppConfigFilePath();

// Creates the configuration, makes it the current one (deleting the previous) and returns it.
wxConfigBase* CreateAppConfig();
// The current configuration; when none is set, the one CreateAppConfig makes.
wxConfigBase* GetAppConfig();
} // namespace qzx
