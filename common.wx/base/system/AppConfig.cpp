/*
 * Picks a name, derives the settings file's path from it and keeps the resulting configuration as
 * wxWidgets' global current one. Names must be set before the first configuration is made, since a
 * later change does not move an existing one. GetAppConfig creates it on demand.
 */
#include "common.wx/base/system/AppConfig.h"

#include "common.wx/base/system/AtomicFileConfig.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace qzx
{
namespace
{
struct Names
{
    wxString app;
    wxString vendor;
};

Names& ConfigNames()
{
    static Names names;
    return names;
}
} // namespace

void SetAppConfigNames(const wxString& appName, const wxString& vendorName)
{
    ConfigNames() = Names{appName, vendorName};
}

wxString GetAppConfigName()
{
    if (!ConfigNames().app.empty())
        return ConfigNames().app;
    // The console application base: the headless layers never touch the GUI application class.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (app && !app->GetAppName().empty())
        return app->GetAppName();
    return wxS("DREVANpc");
}

wxString GetAppConfigFilePath()
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    // The classic layout would give the home directory itself; this changes the shared paths
    // object for the whole program.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString name = GetAppConfigName();
    wxFileName file = wxFileName::DirName(paths.GetUserConfigDir());
    file.AppendDir(name);
    file.SetFullName(name + wxS(".conf"));
    return file.GetFullPath();
}

wxConfigBase* CreateAppConfig()
{
    wxConfigBase* config = new AtomicFileConfig(GetAppConfigFilePath());
    config->SetAppName(GetAppConfigName());
    config->SetVendorName(ConfigNames().vendor);
    // Set returns the previous configuration, null at first; pointers to it end here.
    delete wxConfigBase::Set(config);
    return config;
}

wxConfigBase* GetAppConfig()
{
    // False stops wxWidgets from creating its own default type.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        return config;
    return CreateAppConfig();
}
} // namespace qzx
