#pragma once
// The text tables of the device texts: device error texts, drive state texts, parameter group names.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <utility>
#include <vector>

class DeviceTextTables
{
public:
    static constexpr uint32_t kErrorCount = 64; // index = device error number
    static constexpr uint32_t kStateCount = 7;  // drive states 0 to 6

    // The process-wide tables.
    static DeviceTextTables& Get();

    // Every error and state text becomes "?".
    void ResetTexts();
    void ClearGroupNames() { m_groupNames.clear(); }

    // Out-of-range numbers are ignored by the setters and give an empty text from the getters.
    void SetErrorText(uint32_t number, const wxString& text);
    wxString GetErrorText(uint32_t number) const;
    void SetStateText(uint32_t state, const wxString& text);
    wxString GetStateText(uint32_t state) const;

    // Each group number is held once, in the order of first insertion; a later name replaces it.
    void SetGroupName(uint32_t group, const wxString& name);
    // Empty when the group has no name.
    wxString GetGroupName(uint32_t group) const;
    const std::vector<std::pair<uint32_t, wxString>>& GetGroupNames() const { return m_groupNames; }

private:
    wxArrayString m_errorTexts;
    wxArrayString m_stateTexts;
    std::vector<std::pair<uint32_t, wxString>> m_groupNames;
};
