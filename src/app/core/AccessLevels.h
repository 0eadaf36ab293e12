#pragma once
#include <wx/string.h>

#include <optional>

class wxConfigBase;

// The user's access levels (names: context "AccessLevel"): 1 MMI, 2 User, 3 OEM, 4 Application,
// 5 Developer. The program's level is always between the default and the maximum.
constexpr int kDefaultAccessLevel = 2;
constexpr int kMaxAccessLevel = 5;
// From this level on the download files are a document kind of their own.
constexpr int kDownloadAccessLevel = 3;

// The configuration path and key of the stored level.
extern const wxString kAppSettingsPath; // "/LastRun/App"
extern const wxString kAccessLevelKey;  // "AccessLevel"

// A level the user may be given: from the default up to the maximum.
bool IsSettableAccessLevel(int level, int maximum = kMaxAccessLevel);
// The download files are offered (template and open filter) at this level.
bool OffersDownloadFiles(int level);

// The file extensions named by the brand texts.
struct FileExtensions
{
    wxString file;     // "inv"
    wxString motor;    // "invmot"
    wxString scope;    // "invscope"
    wxString download; // "invdownload"
};

// The combined open filter: "*.file;*.motor;*.scope", and ";*.download" when the level offers
// download files.
wxString AllFilesFilter(const FileExtensions& extensions, int level);

// The stored level when "AccessLevel" under kAppSettingsPath reads as an integer (not checked);
// the configuration's path is left as it was.
std::optional<int> ReadStoredAccessLevel(wxConfigBase& config);
void WriteStoredAccessLevel(wxConfigBase& config, int level);
