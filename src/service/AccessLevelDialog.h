#pragma once
// Lets the user choose the application's access level (2 to 5).
#include <wx/dialog.h>

#include <functional>

class wxComboBox;

class AccessLevelDialog : public wxDialog
{
public:
    static constexpr int ID_LEVELS = 6046;
    static constexpr int kFirstLevel = 2;

    // Where the dialog reads and sets the level; the application's by default.
    struct LevelAccess
    {
        std::function<int()> get;
        std::function<void(int)> set;
    };
    // Installs the access and gives back the previous one.
    static LevelAccess InstallLevelAccess(LevelAccess access);

    AccessLevelDialog(wxWindow* parent, const wxString& title, const wxString& name);

private:
    static LevelAccess& Access();
    void OnOk(wxCommandEvent& event);

    wxComboBox* m_levels = nullptr;
};
