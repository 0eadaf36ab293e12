/*
 * Provides the current device services through one atomic pointer, with a console-only default
 * while none are installed. Install swaps the pointer without taking ownership, so installed
 * services must stay alive as long as callers may use them.
 */
#include "device/DeviceServices.h"

#include "common.wx/base/system/FileUtilities.h"

#include <wx/filename.h>

#include <atomic>
#include <cstdio>

namespace
{
class DefaultDeviceServices final : public DeviceServices
{
public:
    void ReportError(const wxString& message, wxWindow*) override { WriteError(message); }
    void ShowErrorMessage(const wxString& message, wxWindow*) override { WriteError(message); }
    int GetAccessLevel() const override { return 2; }
    wxString GetDeveloperFilePath(const wxString& fileName) const override
    {
        // DirName treats the whole string as a folder, so its last part is not mistaken for a file
        // name.
        wxFileName path = wxFileName::DirName(GetExecutableDir());
        path.AppendDir("developer");
        path.SetFullName(fileName);
        return path.GetFullPath();
    }

private:
    static void WriteError(const wxString& message)
    {
        // The message is passed as an argument, so percent signs in it are printed as they are.
        std::fprintf(stderr, "%s\n", static_cast<const char*>(message.utf8_str()));
        std::fflush(stderr);
    }
};

DefaultDeviceServices defaultServices;
std::atomic<DeviceServices*> installed{nullptr};
} // namespace

DeviceServices& DeviceServices::Get()
{
    // Loaded once, so an Install between the test and the use cannot turn the result into null.
    DeviceServices* services = installed.load();
    return services ? *services : defaultServices;
}

DeviceServices* DeviceServices::Install(DeviceServices* services)
{
    // Returns null when the default was active; passing that null back restores the default.
    return installed.exchange(services);
}
