#pragma once
// The program's parameter-object vector: every object it creates starts with the properties of the
// definition of the same id, objects moved in get their texts derived, and it keeps the device
// language and the names of the 64 filter groups. GUI thread only.
#include "common.wx/base/params/ParameterObjectRPNCalcVar.h"
#include "common.wx/base/params/ParameterObjectVector.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

class DrevanParameterObjectVector : public qzx::ParameterObjectVector
{
public:
    static constexpr uint32_t kGroupNameCount = 64;

    DrevanParameterObjectVector();
    ~DrevanParameterObjectVector() override;

    // The base creation, then, for a new object, every property of the definition of the same id
    // (AssignOrAdd, nobody told). False when the object existed.
    bool CreateObject(int32_t id, qzx::ParameterObjectObserver* observer = nullptr) override;
    // The base move (this vector is cleared first), then the texts of every listed id are derived.
    void MoveFrom(qzx::ParameterObjectVector& source, const qzx::ParameterIdList* ids = nullptr) override;

    // Resolves RPN variables (an id, optionally ":" and a property) against this vector.
    qzx::ParameterObjectRPNCalcVar& GetCalcVar() { return m_resolver; }

    // The language of the texts stored in the drive's parameter names. Setting it derives nothing.
    void SetNameText(const wxString& text) { m_deviceLanguage = text; }
    const wxString& GetNameText() const { return m_deviceLanguage; }

    // The name of filter group n: below 64 the name the group-31 parameters gave it (possibly
    // empty), else the name the device-text files give the group.
    wxString GetText(uint32_t n) const;
    // Slots of 64 and more are ignored.
    void SetGroupName(uint32_t slot, const wxString& name);

private:
    qzx::ParameterObjectRPNCalcVar m_resolver;
    wxString m_deviceLanguage;
    std::array<wxString, kGroupNameCount> m_groupNames;
};
