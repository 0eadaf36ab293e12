/*
 * Takes the place of the installed device services, collects messages in lists and puts the
 * previous services back at the end.
 */
#include "RecordingDeviceServices.h"

namespace testsupport
{
RecordingDeviceServices::RecordingDeviceServices() : m_previous(DeviceServices::Install(this)) {}

RecordingDeviceServices::~RecordingDeviceServices()
{
    // Nested instances must end in reverse order of creation.
    DeviceServices::Install(m_previous);
}

void RecordingDeviceServices::ReportError(const wxString& message, wxWindow*)
{
    reported.push_back(message);
}

void RecordingDeviceServices::ShowErrorMessage(const wxString& message, wxWindow*)
{
    shown.push_back(message);
}

wxString RecordingDeviceServices::GetDeveloperFilePath(const wxString& fileName) const
{
    return developerFolder + "/" + fileName;
}
} // namespace testsupport
