/*
 * Decides what an access level permits and stores the level in the configuration. Reading returns
 * the stored number without checking it against the permitted levels, so a caller has to test it
 * with IsSettableAccessLevel. Both configuration functions restore the path they found.
 */
#include "app/core/AccessLevels.h"

#include <wx/config.h>

#include <cstdint>

const wxString kAppSettingsPath = wxS("/LastRun/App");
const wxString kAccessLevelKey = wxS("AccessLevel");

bool IsSettableAccessLevel(int level, int maximum)
{
    // With the maximum at 5 the levels 2 to 5 pass; 1 is refused although it is a named level.
    return level >= kDefaultAccessLevel && level <= maximum;
}

bool OffersDownloadFiles(int level)
{
    return level >= kDownloadAccessLevel;
}

wxString AllFilesFilter(const FileExtensions& extensions, int level)
{
    wxString filter =
        wxS("*.") + extensions.file + wxS(";*.") + extensions.motor + wxS(";*.") + extensions.scope;
    // With the extensions inv, invmot and invscope, level 2 gives "*.inv;*.invmot;*.invscope";
    // level 3 adds ";*.invdownload".
    if (OffersDownloadFiles(level))
        filter += wxS(";*.") + extensions.download;
    return filter;
}

std::optional<int> ReadStoredAccessLevel(wxConfigBase& config)
{
    const wxString oldPath = config.GetPath();
    config.SetPath(kAppSettingsPath);
    long value = 0;
    const bool found = config.Read(kAccessLevelKey, &value);
    config.SetPath(oldPath);
    // A long can be wider than an int, so the range is checked before the cast: a stored
    // 5000000000 counts as no level instead of turning into another number.
    if (!found || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

void WriteStoredAccessLevel(wxConfigBase& config, int level)
{
    const wxString oldPath = config.GetPath();
    config.SetPath(kAppSettingsPath);
    config.Write(kAccessLevelKey, level);
    config.SetPath(oldPath);
}
