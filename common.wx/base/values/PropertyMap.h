#pragma once
#include "common.wx/base/values/ColourValue.h"
#include "common.wx/base/values/Property.h"

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common.wx/base/formats/XMLNode.h"

class XMLStreamWriter;

// First argument of PropertyMap::Set: what to do when the name is present or absent.
enum class SetMode : int
{
    ConvertOrAdd = 0,     // present: convert to the present kind, then assign; absent: add
    ConvertExisting = 1,  // present: convert, then assign; absent: refuse
    ConvertIfPresent = 2, // present: convert, then assign; absent: nothing (true)
    AssignOrAdd = 3,      // present: assign; absent: add (also every value outside 0..8)
    AddNew = 4,           // present: refuse; absent: add
    AddIfAbsent = 5,      // present: nothing (true); absent: add
    AssignExisting = 6,   // present: assign; absent: refuse
    AssignIfPresent = 7,  // present: assign; absent: nothing (true)
    RemoveOrAdd = 8,      // present: remove (true); absent: add
};

// An ordered list of named values with modification states. Names are compared exactly; new
// entries are appended; no two entries share a name; "*", "?" and "" are never stored. Pointers and
// references handed out stay valid until the next change of the map. Not thread-safe.
class PropertyMap
{
public:
    PropertyMap() = default;

    size_t GetCount() const { return m_entries.size(); }
    // Null when the index is not below the count.
    Property* GetAt(size_t index);
    const Property* GetAt(size_t index) const;
    Property* Find(const wxString& name);
    const Property* Find(const wxString& name) const;
    bool Has(const wxString& name) const { return Find(name) != nullptr; }
    // PropertyState::Absent when absent.
    PropertyState GetState(const wxString& name) const;
    bool IsModified(const wxString& name) const;
    bool AnyModified() const;
    // "null" when absent.
    wxString GetTypeName(const wxString& name) const;
    bool IsType(const wxString& name, const wxString& typeName) const;
    bool IsConvertible(const wxString& name) const;

    // Strict reads.
    bool GetBool(const wxString& name) const;
    double GetDouble(const wxString& name, double defaultValue) const;
    wxString GetString(const wxString& name, const wxString& defaultValue) const;
    // The entry's value; a shared null value when absent.
    const wxVariant& GetVariant(const wxString& name) const;
    wxVariant GetVariantOr(const wxString& name, const wxVariant& defaultValue) const;

    // Converting reads: the default when absent or when the value does not convert.
    bool GetAsBool(const wxString& name, bool defaultValue) const;
    int32_t GetAsLong(const wxString& name, int32_t defaultValue) const;
    int32_t GetAsInt(const wxString& name, int32_t defaultValue) const
    {
        return GetAsLong(name, defaultValue);
    }
    uint32_t GetAsULong(const wxString& name, uint32_t defaultValue) const;
    double GetAsDouble(const wxString& name, double defaultValue) const;
    float GetAsFloat(const wxString& name, float defaultValue) const;
    // The value's text form; the default only when absent.
    wxString GetAsString(const wxString& name, const wxString& defaultValue = wxString()) const;
    // The default also for a null value.
    ColourValue GetAsColour(const wxString& name, const ColourValue& defaultValue) const;
    // A text entry as wxColour reads it (the empty text: all four channels 0); else the number
    // read as 0xAARRGGBB.
    ColourValue GetColour(const wxString& name) const;
    wxSize GetSize(const wxString& widthKey, const wxString& heightKey, const wxSize& defaultValue) const;
    wxPoint GetPoint(const wxString& xKey, const wxString& yKey, const wxPoint& defaultValue) const;
    // "width" and "height" (or "x" and "y") times "scaling factor", truncated toward zero.
    wxSize GetScaledSize(const wxSize& defaultValue) const;
    wxPoint GetScaledPosition(const wxPoint& defaultValue) const;
    // Same name: true. Kinds differ: false. Doubles within the tolerances; else equal values.
    bool ArePropertiesEqual(const wxString& first, const wxString& second, double relative,
                            double absolute) const;

    // Sets by mode; false when refused. *modified becomes true when an entry was added or a value
    // changed, and is left alone otherwise.
    bool Set(SetMode mode, const wxString& name, const wxVariant& value, bool* modified = nullptr);
    // The same; an added entry takes the name over.
    bool Set(SetMode mode, wxString&& name, const wxVariant& value, bool* modified = nullptr);
    bool SetBool(const wxString& name, bool value);
    bool SetLong(const wxString& name, int32_t value);
    bool SetULong(const wxString& name, uint32_t value);
    bool SetDouble(const wxString& name, double value);
    bool SetString(const wxString& name, const wxString& value);
    // Removes also a locked entry; false when absent.
    bool Remove(const wxString& name);
    bool RenameProperty(const wxString& newName, const wxString& oldName);
    // Set(mode, target, the source's value of sourceName, or of target when sourceName is empty);
    // true without change when the source lacks it.
    bool SetPropertyFrom(SetMode mode, const wxString& target, const PropertyMap& source,
                         const wxString& sourceName = wxString());
    // Every source entry in source order; false when any was refused (the others still apply).
    bool SetPropertiesFrom(const PropertyMap& source, SetMode mode);

    // One name or "*" for every entry; locked entries stay. Return how many entries changed state.
    size_t MarkModified(const wxString& name);
    size_t ClearModified(const wxString& name);
    size_t MarkAllModified() { return MarkModified(wxS("*")); }
    size_t ClearAllModified() { return ClearModified(wxS("*")); }
    void SetConvertible(const wxString& name, bool convertible);
    // One name: converts it when present, true. "*": every entry, false when any failed.
    bool ConvertTo(const wxString& name, const wxString& typeName);

    // Adds a "property-map" child with one "property" (key, type, value) per entry; nothing for
    // an empty map. True.
    bool WriteXML(XMLNode parent) const;
    // The same elements written straight to the stream.
    void WriteXML(XMLStreamWriter& out) const;
    // Reads the first "property-map" child with AssignOrAdd; the number of "property" elements.
    int ReadXML(const XMLNode& parent);

private:
    template <class Name>
    bool SetNamed(SetMode mode, Name&& name, const wxVariant& value, bool* modified);
    // Find with the name's hash at hand.
    const Property* FindHashed(const wxString& name, uint32_t hash) const;
    // Calls visit(key, type name, value text) for each entry, in order.
    template <class Visit>
    void ForEachXMLProperty(Visit visit) const;

    std::vector<Property> m_entries;
};
