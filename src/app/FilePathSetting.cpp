/*
 * Copies the last directory between the document manager and the configuration. Both functions
 * switch the configuration's current path for one access and put it back, because other users of
 * the object rely on that path.
 */
#include "app/FilePathSetting.h"

#include "app/core/AccessLevels.h"

#include <wx/config.h>
#include <wx/docview.h>

namespace
{
const wxString kFilePathKey = wxS("FilePath");
}

void LoadFilePathSetting(wxConfigBase& config, wxDocManager& manager)
{
    const wxString oldPath = config.GetPath();
    config.SetPath(kAppSettingsPath);
    // Without a stored entry the empty default replaces the directory the manager had.
    manager.SetLastDirectory(config.Read(kFilePathKey, wxString()));
    config.SetPath(oldPath);
}

void SaveFilePathSetting(wxConfigBase& config, const wxDocManager& manager)
{
    const wxString oldPath = config.GetPath();
    config.SetPath(kAppSettingsPath);
    config.Write(kFilePathKey, manager.GetLastDirectory());
    config.SetPath(oldPath);
}
