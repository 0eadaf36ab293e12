#pragma once
// Device services for tests: collects reported errors and shown messages, answers a set access level.
#include "device/DeviceServices.h"

#include <wx/string.h>

#include <vector>

namespace testsupport
{
class RecordingDeviceServices : public DeviceServices
{
public:
    // Installs itself for its lifetime.
    RecordingDeviceServices();
    ~RecordingDeviceServices() override;

    void ReportError(const wxString& message, wxWindow* parent) override;
    void ShowErrorMessage(const wxString& message, wxWindow* parent) override;
    int GetAccessLevel() const override { return accessLevel; }
    wxString GetDeveloperFilePath(const wxString& fileName) const override;
    bool IsBatch() const override { return batch; }

    std::vector<wxString> reported; // ReportError
    std::vector<wxString> shown;    // ShowErrorMessage
    int accessLevel = 2;
    bool batch = false;
    wxString developerFolder = "/developer";

private:
    DeviceServices* m_previous;
};
} // namespace testsupport
