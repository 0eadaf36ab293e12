#pragma once
#include "common.wx/base/values/ColourValue.h"

#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>

// Modification state of a named value. Only Modified counts as modified.
enum class PropertyState : int32_t
{
    Absent = 0, // what lookups report for a name that is not there
    New = 1,
    Modified = 2,
    Unchanged = 3,
    Locked = 4, // refuses every change of its value; marking leaves it alone
};

// One named value of a PropertyMap: name, value, the name's hash, state and convertible flag.
class Property
{
public:
    // State New, not convertible.
    Property(const wxString& name, const wxVariant& value);
    Property(wxString&& name, const wxVariant& value);
    // The same with the name's hash (NameHash) already at hand.
    Property(wxString&& name, const wxVariant& value, uint32_t hash);
    Property(const wxString& name, const wxVariant& value, uint32_t hash);
    Property(const Property&) = default;
    Property& operator=(const Property&) = default;
    // Take the name over without copying it, so that a growing map does not copy its names.
    Property(Property&& other) noexcept;
    Property& operator=(Property&& other) noexcept;

    const wxString& GetName() const { return m_name; }
    uint32_t GetNameHash() const { return m_hash; }
    // Takes a new name and its hash.
    void SetName(const wxString& name);

    const wxVariant& GetValue() const { return m_value; }
    wxString GetTypeName() const;
    PropertyState GetState() const { return m_state; }
    void SetState(PropertyState state) { m_state = state; }
    bool IsConvertible() const { return m_convertible; }
    void SetConvertible(bool convertible) { m_convertible = convertible; }
    bool IsModified() const { return m_state == PropertyState::Modified; }

    // Takes a value: refused (false) when locked, or when of another kind and not convertible. An
    // equal value changes nothing; another value makes the entry Modified and sets *modified.
    bool Assign(const wxVariant& value, bool* modified = nullptr);
    // New and Unchanged become Modified; true when the state changed.
    bool MarkModified();
    // New and Modified become Unchanged; true when the state changed.
    bool ClearModified();
    // Converts the value to the kind of the type name; refused when not convertible. Keeps the state.
    bool ConvertTo(const wxString& typeName);

    // Strict reads: the value only when it already has that kind.
    bool GetBool() const;
    double GetDouble(double defaultValue) const;
    wxString GetString(const wxString& defaultValue) const;
    // Converting reads (VariantTo...).
    bool GetAsBool(bool defaultValue) const;
    int32_t GetAsLong(int32_t defaultValue) const;
    uint32_t GetAsULong(uint32_t defaultValue) const;
    double GetAsDouble(double defaultValue) const;
    float GetAsFloat(float defaultValue) const;
    wxString GetAsString() const;
    ColourValue GetAsColour(const ColourValue& defaultValue) const;

private:
    wxString m_name;
    wxVariant m_value;
    uint32_t m_hash;
    PropertyState m_state = PropertyState::New;
    bool m_convertible = false;
};
