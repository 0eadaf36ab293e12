#pragma once
// The document manager's last directory, the start folder of its file dialogs, kept as "FilePath"
// under "/LastRun/App" from one run to the next.
class wxConfigBase;
class wxDocManager;

// The stored folder (empty when none) becomes the manager's last directory.
void LoadFilePathSetting(wxConfigBase& config, wxDocManager& manager);
void SaveFilePathSetting(wxConfigBase& config, const wxDocManager& manager);
