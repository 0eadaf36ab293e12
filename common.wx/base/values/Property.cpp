/*
 * Holds one named value and decides which writes it accepts. Assign checks the lock, then the
 * kind, then equality, and the state records whether something changed. The strict getters look at
 * the stored kind and otherwise return the default, or false for GetBool, while the GetAs ones
 * leave the work to the VariantTo functions. The hash must belong to the name: SetName renews it,
 * and constructors given a hash take it as it is.
 */
#include "common.wx/base/values/Property.h"

#include "common.wx/base/values/VariantConversion.h"

#include <utility>

Property::Property(const wxString& name, const wxVariant& value) : Property(name, value, NameHash(name)) {}

// std::move is only a cast here and the target takes a reference, so NameHash still sees the full
// name in either order of evaluation.
Property::Property(wxString&& name, const wxVariant& value) : Property(std::move(name), value, NameHash(name))
{
}

Property::Property(wxString&& name, const wxVariant& value, uint32_t hash) : m_value(value), m_hash(hash)
{
    m_name.swap(name);
}

Property::Property(const wxString& name, const wxVariant& value, uint32_t hash)
    : m_name(name), m_value(value), m_hash(hash)
{
}

Property::Property(Property&& other) noexcept
    : m_value(other.m_value), m_hash(other.m_hash), m_state(other.m_state), m_convertible(other.m_convertible)
{
    // Swapping with the empty new name leaves the source nameless, though it keeps its old hash.
    m_name.swap(other.m_name);
}

Property& Property::operator=(Property&& other) noexcept
{
    // The source receives this object's former name, so it should only be destroyed or assigned to
    // afterwards.
    m_name.swap(other.m_name);
    m_value = other.m_value;
    m_hash = other.m_hash;
    m_state = other.m_state;
    m_convertible = other.m_convertible;
    return *this;
}

wxString Property::GetTypeName() const
{
    return GetVariantTypeName(m_value);
}

void Property::SetName(const wxString& name)
{
    m_name = name;
    m_hash = NameHash(name);
}

bool Property::Assign(const wxVariant& value, bool* modified)
{
    if (m_state == PropertyState::Locked)
        return false;
    if (HaveSameType(m_value, value))
    {
        // An equal value counts as success but leaves *modified untouched, so the caller must
        // initialise the flag; one flag can thus collect the result of several calls.
        if (AreVariantsEqual(m_value, value))
            return true;
    }
    else if (!m_convertible)
        return false;
    // A convertible entry takes the new value together with its kind; nothing is converted to the
    // former kind.
    m_value = value;
    m_state = PropertyState::Modified;
    if (modified)
        *modified = true;
    return true;
}

bool Property::MarkModified()
{
    // Absent and Locked stay as they are, and an entry already Modified reports no change.
    if (m_state != PropertyState::New && m_state != PropertyState::Unchanged)
        return false;
    m_state = PropertyState::Modified;
    return true;
}

bool Property::ClearModified()
{
    if (m_state != PropertyState::New && m_state != PropertyState::Modified)
        return false;
    m_state = PropertyState::Unchanged;
    return true;
}

bool Property::ConvertTo(const wxString& typeName)
{
    if (GetTypeName() == typeName)
        return true;
    if (!m_convertible)
        return false;
    return ConvertVariantTypeString(typeName, m_value);
}

bool Property::GetBool() const
{
    // No conversion takes place: a number 1 reads as false here.
    return GetVariantKind(m_value) == VariantKind::kBool && m_value.GetBool();
}

double Property::GetDouble(double defaultValue) const
{
    return GetVariantKind(m_value) == VariantKind::kDouble ? m_value.GetDouble() : defaultValue;
}

wxString Property::GetString(const wxString& defaultValue) const
{
    return GetVariantKind(m_value) == VariantKind::kString ? m_value.GetString() : defaultValue;
}

bool Property::GetAsBool(bool defaultValue) const
{
    return VariantToBool(m_value, defaultValue);
}

int32_t Property::GetAsLong(int32_t defaultValue) const
{
    return VariantToLong(m_value, defaultValue);
}

uint32_t Property::GetAsULong(uint32_t defaultValue) const
{
    return VariantToULong(m_value, defaultValue);
}

double Property::GetAsDouble(double defaultValue) const
{
    return VariantToDouble(m_value, defaultValue);
}

float Property::GetAsFloat(float defaultValue) const
{
    return VariantToFloat(m_value, defaultValue);
}

wxString Property::GetAsString() const
{
    return VariantToString(m_value);
}

ColourValue Property::GetAsColour(const ColourValue& defaultValue) const
{
    return VariantToColour(m_value, defaultValue);
}
