#pragma once
// What device access uses of the application: error reports, the access level, the developer folder.
// The application installs its implementation; tests install their own.
#include <wx/string.h>

class wxWindow;

class DeviceServices
{
public:
    virtual ~DeviceServices() = default;

    // Writes the message to the console as an error line and, unless quiet, shows the error box.
    virtual void ReportError(const wxString& message, wxWindow* parent) = 0;
    // Shows the message in the error message box (error icon, Close button).
    virtual void ShowErrorMessage(const wxString& message, wxWindow* parent) = 0;
    // The current user access level.
    virtual int GetAccessLevel() const = 0;
    // The file's full path in the folder "developer" beside the executable (not tested to exist).
    virtual wxString GetDeveloperFilePath(const wxString& fileName) const = 0;
    // The run was started with the batch switch.
    virtual bool IsBatch() const { return false; }

    // The installed services; without any, a default that writes errors to standard error, answers
    // access level 2 and finds "developer" beside the executable.
    static DeviceServices& Get();
    // Installs services (not owned) and returns the ones installed before; null restores the default.
    static DeviceServices* Install(DeviceServices* services);
};
