/*
 * Stores named values in insertion order in one vector and finds them by a linear search that
 * compares name hashes before texts. Reads look an entry up and hand over to Property, falling
 * back to a default when the name is absent. The Set calls meet in SetNamed, which settles what a
 * mode means for a present or an absent name and is where entries are added. XML output goes
 * through one visitor shared by both writers, and ReadXML turns the texts back into variants and
 * stores them by Set, so the rules on names hold for loaded data too.
 */
#include "common.wx/base/values/PropertyMap.h"

#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/numbers/PlainNumberText.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/formats/XMLCharacters.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/formats/XMLStreamWriter.h"
#include "common/ApproxCompare.h"
#include "common/DoubleToInteger.h"

namespace
{
// A function-local static, so the reference GetVariant returns for an absent name outlives the
// call, and the object exists as soon as it is first asked for.
const wxVariant& NullVariant()
{
    static const wxVariant null;
    return null;
}

bool IsAll(const wxString& name)
{
    return name == wxS("*");
}

const wxString kKey = wxS("key");
const wxString kType = wxS("type");
const wxString kValue = wxS("value");
const wxString kProperty = wxS("property");
const wxString kPropertyMap = wxS("property-map");
constexpr size_t kRoomAfterRead = 8;

// Equal zero-terminated texts. The texts compared here are a few characters long: a plain loop
// beats a library call.
bool SameText(const wxChar* a, const wxChar* b)
{
    // The loop stops at the first difference or at the end of a, so the last comparison is true
    // only when both texts have ended. "key" against "keys" stops at 0 against 's' and gives
    // false.
    while (*a && *a == *b)
    {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Names compare without regard to case; the exact spelling, the common case, is tried first.
bool IsName(const wxChar* name, const wxString& expected)
{
    // The null test guards SameText, which reads through the pointer at once.
    return (name && SameText(name, expected.wc_str())) || XMLCharacters::EqualsNoCase(name, expected);
}

// The attributes of a "property" element, in the order ReadXML keeps their texts.
constexpr int kAttributeCount = 3;

// The index of the attribute the name stands for, or -1. The three names differ in more than case,
// so a name matches one of them at most.
int AttributeIndex(const wxChar* name)
{
    // The order fixes the indices ReadXML uses: 0 for the key, 1 for the type, 2 for the value.
    // Changing it here means changing texts[0] to texts[2] there.
    const wxString* names[kAttributeCount] = {&kKey, &kType, &kValue};
    if (!name)
        return -1;
    for (int k = 0; k < kAttributeCount; ++k)
        if (SameText(name, names[k]->wc_str()))
            return k;
    // Reached only when no exact spelling matched: "Key" fails the first loop and gets 0 from this
    // one.
    for (int k = 0; k < kAttributeCount; ++k)
        if (XMLCharacters::EqualsNoCase(name, *names[k]))
            return k;
    return -1;
}

// The type names files hold most, as shared texts, so that no value needs a text of its own.
struct CommonTypeName
{
    VariantKind kind;
    wxString name;
};

const CommonTypeName* CommonTypeNames()
{
    // The kOther entry ends the table: the loops over it test for that kind instead of counting,
    // so it has to stay last and no entry before it may have that kind. Being static, the names
    // can be returned by reference.
    static const CommonTypeName names[] = {
        {VariantKind::kString, wxS("string")}, {VariantKind::kLong, wxS("long")},
        {VariantKind::kDouble, wxS("double")}, {VariantKind::kULong, wxS("ulong")},
        {VariantKind::kBool, wxS("bool")},     {VariantKind::kOther, wxString()}};
    return names;
}

// The shared text equal to name; else name copied into other. kind: what the name stands for.
const wxString& TypeNameFromText(const wxChar* name, wxString& other, VariantKind& kind)
{
    if (name)
        for (const CommonTypeName* t = CommonTypeNames(); t->kind != VariantKind::kOther; ++t)
            if (SameText(t->name.wc_str(), name))
            {
                kind = t->kind;
                return t->name;
            }
    // The result refers to the caller's other from here on, so that text must live as long as the
    // result is used. A null name becomes the empty text.
    other = name ? wxString(name) : wxString();
    kind = KindFromTypeName(other);
    return other;
}

// The value's type name: a shared text for the common kinds, else copied into other.
const wxString& TypeNameOf(const wxVariant& value, VariantKind kind, wxString& other)
{
    // The search goes by kind, so the value need not make a type text for the common kinds. For
    // the rest the result refers to other, as in TypeNameFromText.
    for (const CommonTypeName* t = CommonTypeNames(); t->kind != VariantKind::kOther; ++t)
        if (t->kind == kind)
            return t->name;
    other = GetVariantTypeName(value);
    return other;
}

} // namespace

Property* PropertyMap::GetAt(size_t index)
{
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

const Property* PropertyMap::GetAt(size_t index) const
{
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

Property* PropertyMap::Find(const wxString& name)
{
    // The const overload does the search. Casting the const away again is allowed because this
    // overload runs on a map that is not const.
    return const_cast<Property*>(static_cast<const PropertyMap*>(this)->Find(name));
}

const Property* PropertyMap::Find(const wxString& name) const
{
    return FindHashed(name, NameHash(name));
}

// Compares the cheap things first: a differing hash rules an entry out with one integer
// comparison, and equal hashes are still confirmed by length and text, as two names may share a
// hash. This works only while hash is NameHash(name) and each entry's stored hash belongs to its
// present name; otherwise a present entry is not found.
const Property* PropertyMap::FindHashed(const wxString& name, uint32_t hash) const
{
    for (const Property& p : m_entries)
        if (p.GetNameHash() == hash && p.GetName().length() == name.length() && p.GetName() == name)
            return &p;
    return nullptr;
}

PropertyState PropertyMap::GetState(const wxString& name) const
{
    const Property* p = Find(name);
    return p ? p->GetState() : PropertyState::Absent;
}

bool PropertyMap::IsModified(const wxString& name) const
{
    const Property* p = Find(name);
    return p && p->IsModified();
}

bool PropertyMap::AnyModified() const
{
    for (const Property& p : m_entries)
        if (p.IsModified())
            return true;
    return false;
}

wxString PropertyMap::GetTypeName(const wxString& name) const
{
    const Property* p = Find(name);
    return p ? p->GetTypeName() : wxString(wxS("null"));
}

bool PropertyMap::IsType(const wxString& name, const wxString& typeName) const
{
    const Property* p = Find(name);
    return p && p->GetTypeName() == typeName;
}

bool PropertyMap::IsConvertible(const wxString& name) const
{
    const Property* p = Find(name);
    return p && p->IsConvertible();
}

bool PropertyMap::GetBool(const wxString& name) const
{
    const Property* p = Find(name);
    return p && p->GetBool();
}

double PropertyMap::GetDouble(const wxString& name, double defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetDouble(defaultValue) : defaultValue;
}

wxString PropertyMap::GetString(const wxString& name, const wxString& defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetString(defaultValue) : defaultValue;
}

const wxVariant& PropertyMap::GetVariant(const wxString& name) const
{
    const Property* p = Find(name);
    return p ? p->GetValue() : NullVariant();
}

// Only absence selects the default: an entry that holds a null value returns that null. The result
// is a copy, so unlike GetVariant's reference it survives later changes of the map.
wxVariant PropertyMap::GetVariantOr(const wxString& name, const wxVariant& defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetValue() : defaultValue;
}

bool PropertyMap::GetAsBool(const wxString& name, bool defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetAsBool(defaultValue) : defaultValue;
}

int32_t PropertyMap::GetAsLong(const wxString& name, int32_t defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetAsLong(defaultValue) : defaultValue;
}

uint32_t PropertyMap::GetAsULong(const wxString& name, uint32_t defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetAsULong(defaultValue) : defaultValue;
}

double PropertyMap::GetAsDouble(const wxString& name, double defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetAsDouble(defaultValue) : defaultValue;
}

float PropertyMap::GetAsFloat(const wxString& name, float defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetAsFloat(defaultValue) : defaultValue;
}

wxString PropertyMap::GetAsString(const wxString& name, const wxString& defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetAsString() : defaultValue;
}

ColourValue PropertyMap::GetAsColour(const wxString& name, const ColourValue& defaultValue) const
{
    const Property* p = Find(name);
    return p ? p->GetAsColour(defaultValue) : defaultValue;
}

ColourValue PropertyMap::GetColour(const wxString& name) const
{
    const Property* p = Find(name);
    // A text entry is settled in this block, and a text that is no colour gives whatever
    // FromString makes of it, since there is no default to fall back to.
    if (p && GetVariantKind(p->GetValue()) == VariantKind::kString)
    {
        const wxString text = p->GetValue().GetString();
        if (text.empty())
            return ColourValue(0, 0, 0, 0);
        return ColourValue::FromString(text);
    }
    // An absent name reads as 0 here, which is a colour with alpha 0 as well.
    return ColourValue::FromARGB(GetAsULong(name, 0));
}

wxSize PropertyMap::GetSize(const wxString& widthKey, const wxString& heightKey,
                            const wxSize& defaultValue) const
{
    // Each side falls back by itself: with the width stored and the height absent, the stored
    // width is paired with the default height.
    return wxSize(GetAsLong(widthKey, defaultValue.x), GetAsLong(heightKey, defaultValue.y));
}

wxPoint PropertyMap::GetPoint(const wxString& xKey, const wxString& yKey, const wxPoint& defaultValue) const
{
    return wxPoint(GetAsLong(xKey, defaultValue.x), GetAsLong(yKey, defaultValue.y));
}

wxSize PropertyMap::GetScaledSize(const wxSize& defaultValue) const
{
    // Without a stored factor the sizes stay as they are. The factor applies to the defaults too:
    // a default width of 100 with a factor of 1.5 gives 150.
    const double factor = GetAsDouble(wxS("scaling factor"), 1.0);
    // The product is formed in double, where two large numbers cannot overflow an int, and is
    // brought into the 32-bit range afterwards. A width of 101 times 1.5 is 151.5 and becomes 151.
    return wxSize(ClampToInt32(double(GetAsLong(wxS("width"), defaultValue.x)) * factor),
                  ClampToInt32(double(GetAsLong(wxS("height"), defaultValue.y)) * factor));
}

wxPoint PropertyMap::GetScaledPosition(const wxPoint& defaultValue) const
{
    const double factor = GetAsDouble(wxS("scaling factor"), 1.0);
    return wxPoint(ClampToInt32(double(GetAsLong(wxS("x"), defaultValue.x)) * factor),
                   ClampToInt32(double(GetAsLong(wxS("y"), defaultValue.y)) * factor));
}

// Absent names take part as null values: two different absent names are equal, while an absent one
// and a stored long differ in kind and are not.
bool PropertyMap::ArePropertiesEqual(const wxString& first, const wxString& second, double relative,
                                     double absolute) const
{
    if (first == second)
        return true;
    if (!HaveSameType(GetVariant(first), GetVariant(second)))
        return false;
    // Looking at one side is enough, because the kinds were found equal above. The tolerances
    // matter for this kind alone.
    if (GetVariantKind(GetVariant(first)) == VariantKind::kDouble)
        return IsApproxEqual(GetAsDouble(first, 0.0), GetAsDouble(second, 0.0), relative, absolute);
    const wxVariant a = GetVariant(first);
    const wxVariant b = GetVariant(second);
    return AreVariantsEqual(a, b);
}

bool PropertyMap::Set(SetMode mode, const wxString& name, const wxVariant& value, bool* modified)
{
    return SetNamed(mode, name, value, modified);
}

// The cast by itself moves nothing. The text is taken over only where SetNamed adds an entry, so a
// call that is refused or updates a present entry leaves the caller's name intact.
bool PropertyMap::Set(SetMode mode, wxString&& name, const wxVariant& value, bool* modified)
{
    return SetNamed(mode, std::move(name), value, modified);
}

// Works in three steps: refuse reserved names, settle the mode for a present entry, then settle it
// for an absent one. Name is deduced as a const reference or as an rvalue, which lets both Set
// overloads share this body without an extra copy of the text.
template <class Name>
bool PropertyMap::SetNamed(SetMode mode, Name&& name, const wxVariant& value, bool* modified)
{
    // "*" has to be kept out because MarkModified, ClearModified, SetConvertible and ConvertTo
    // read it as every entry. Only the one-character names are refused; "a*" is an ordinary name.
    if (name.empty() || (name.length() == 1 && (name[0] == '*' || name[0] == '?')))
        return false;
    // The switches work on the plain number, so that a value that is no enumerator lands in their
    // default branches and acts as AssignOrAdd.
    const int m = int(mode);
    // Computed once and used twice: for the search and, if the name is absent, for the new entry.
    const uint32_t hash = NameHash(name);
    auto* p = const_cast<Property*>(FindHashed(name, hash));
    if (p)
    {
        switch (m)
        {
        case int(SetMode::AddNew):
            return false;
        case int(SetMode::AddIfAbsent):
            return true;
        case int(SetMode::RemoveOrAdd):
            // Pointer minus start of the vector is the index: for the third entry it is 2. Later
            // entries move down one place, so p must not be used afterwards. *modified stays as it
            // was, since it reports additions and changed values.
            m_entries.erase(m_entries.begin() + (p - m_entries.data()));
            return true;
        case int(SetMode::ConvertOrAdd):
        case int(SetMode::ConvertExisting):
        case int(SetMode::ConvertIfPresent):
        {
            // The conversion works in place, so it gets a copy. When it fails, the entry has not
            // been touched. Text "7" set on a present "long" entry arrives in Assign as the long
            // 7.
            wxVariant converted = value;
            if (!ConvertVariantTypeString(p->GetTypeName(), converted))
                return false;
            return p->Assign(converted, modified);
        }
        // AssignOrAdd, AssignExisting and AssignIfPresent are the same for a present entry. What
        // Assign answers is passed on to the caller.
        default:
            return p->Assign(value, modified);
        }
    }
    switch (m)
    {
    case int(SetMode::ConvertExisting):
    case int(SetMode::AssignExisting):
        return false;
    case int(SetMode::ConvertIfPresent):
    case int(SetMode::AssignIfPresent):
        return true;
    // The adding modes end here. ConvertOrAdd adds the value unconverted, as there is no present
    // type to convert to. RemoveOrAdd adds as well, so two such calls in a row add the entry and
    // then remove it.
    default:
        // Appending keeps the order of insertion, and may move all entries to new memory.
        m_entries.emplace_back(std::forward<Name>(name), value, hash);
        if (modified)
            *modified = true;
        return true;
    }
}

bool PropertyMap::SetBool(const wxString& name, bool value)
{
    return Set(SetMode::AssignOrAdd, name, wxVariant(value));
}

bool PropertyMap::SetLong(const wxString& name, int32_t value)
{
    // The helper widens to long, the integer type wxVariant holds, so the entry counts as "long".
    return Set(SetMode::AssignOrAdd, name, MakeLongVariant(value));
}

bool PropertyMap::SetULong(const wxString& name, uint32_t value)
{
    // wxVariant has no 32-bit unsigned kind of its own; the helper wraps the number in
    // ULongVariantData. A plain long would show values from 2147483648 up as negative after the
    // 32-bit reads.
    return Set(SetMode::AssignOrAdd, name, MakeULongVariant(value));
}

bool PropertyMap::SetDouble(const wxString& name, double value)
{
    return Set(SetMode::AssignOrAdd, name, wxVariant(value));
}

bool PropertyMap::SetString(const wxString& name, const wxString& value)
{
    return Set(SetMode::AssignOrAdd, name, wxVariant(value));
}

bool PropertyMap::Remove(const wxString& name)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->GetName() == name)
        {
            // Erasing makes the iterator invalid, hence the return straight after it. No second
            // search is needed, because a name occurs once.
            m_entries.erase(it);
            return true;
        }
    return false;
}

bool PropertyMap::RenameProperty(const wxString& newName, const wxString& oldName)
{
    // This keeps names unique. It also means that renaming an entry to the name it already has
    // returns false. A renamed entry keeps its place and its value.
    if (Has(newName))
        return false;
    Property* p = Find(oldName);
    if (!p)
        return false;
    p->SetName(newName);
    return true;
}

bool PropertyMap::SetPropertyFrom(SetMode mode, const wxString& target, const PropertyMap& source,
                                  const wxString& sourceName)
{
    const Property* p = source.Find(sourceName.empty() ? target : sourceName);
    if (!p)
        return true;
    // The value is copied first: source may be this map.
    const wxVariant value = p->GetValue();
    return Set(mode, target, value);
}

bool PropertyMap::SetPropertiesFrom(const PropertyMap& source, SetMode mode)
{
    // Iterating over the map while Set changes it would break the loop, as RemoveOrAdd erases
    // entries under it. The copy has another address, so the call nests one level only. With
    // RemoveOrAdd, a map given itself finds each of its entries present and ends up empty.
    if (&source == this)
    {
        const PropertyMap copy(source);
        return SetPropertiesFrom(copy, mode);
    }
    // A refusal is remembered but does not stop the loop.
    bool all = true;
    for (const Property& p : source.m_entries)
        if (!Set(mode, p.GetName(), p.GetValue()))
            all = false;
    return all;
}

size_t PropertyMap::MarkModified(const wxString& name)
{
    if (!IsAll(name))
    {
        Property* p = Find(name);
        // The conditional operator binds last, so an absent name and an entry that reports no
        // change both give 0.
        return p && p->MarkModified() ? 1 : 0;
    }
    size_t changed = 0;
    // Counts the entries that report a change, not all that were visited.
    for (Property& p : m_entries)
        if (p.MarkModified())
            ++changed;
    return changed;
}

size_t PropertyMap::ClearModified(const wxString& name)
{
    if (!IsAll(name))
    {
        Property* p = Find(name);
        return p && p->ClearModified() ? 1 : 0;
    }
    size_t changed = 0;
    for (Property& p : m_entries)
        if (p.ClearModified())
            ++changed;
    return changed;
}

void PropertyMap::SetConvertible(const wxString& name, bool convertible)
{
    if (!IsAll(name))
    {
        if (Property* p = Find(name))
            p->SetConvertible(convertible);
        return;
    }
    for (Property& p : m_entries)
        p.SetConvertible(convertible);
}

bool PropertyMap::ConvertTo(const wxString& name, const wxString& typeName)
{
    if (!IsAll(name))
    {
        // The answer of the conversion is dropped for a single name; use IsType afterwards to
        // learn whether the type changed.
        if (Property* p = Find(name))
            p->ConvertTo(typeName);
        return true;
    }
    // Entries after a failing one are still converted, and those already converted stay so: false
    // can mean a partly converted map.
    bool all = true;
    for (Property& p : m_entries)
        if (!p.ConvertTo(typeName))
            all = false;
    return all;
}

// Both writers go through this loop, so they emit the same texts in the same order. The value text
// lies in a buffer or string that the next round overwrites or drops, so visit has to use it
// before it returns.
template <class Visit>
void PropertyMap::ForEachXMLProperty(Visit visit) const
{
    // Numbers, most of the values, are written from a buffer rather than a text of their own.
    wxChar number[kPlainNumberTextSize];
    for (const Property& p : m_entries)
    {
        const wxVariant& value = p.GetValue();
        const VariantKind kind = GetVariantKind(value);
        // Both strings are declared here because the references and pointers given to visit may
        // point into them; they have to live until it returns.
        wxString otherType;
        wxString text;
        // A length of 0 means there is no plain number text, as for strings, dates and colours.
        // The full conversion is then stored in text first, since a pointer into the temporary
        // result would dangle by the time visit runs.
        const wxChar* valueText =
            VariantToNumberText(value, kind, number) > 0 ? number : (text = VariantToString(value)).wc_str();
        visit(p.GetName(), TypeNameOf(value, kind, otherType), valueText);
    }
}

bool PropertyMap::WriteXML(XMLNode parent) const
{
    if (m_entries.empty())
        return true;
    XMLNode map = parent.AddChild(kPropertyMap);
    ForEachXMLProperty(
        [&map](const wxString& key, const wxString& type, const wxChar* value)
        {
            XMLNode node = map.AddChild(kProperty);
            node.AddAttribute(kKey, key);
            node.AddAttribute(kType, type);
            node.AddAttribute(kValue, value);
        });
    return true;
}

void PropertyMap::WriteXML(XMLStreamWriter& out) const
{
    // Leaving before StartElement keeps starts and ends paired. In the loop below each property
    // closes itself, so the final EndElement closes the map.
    if (m_entries.empty())
        return;
    out.StartElement(kPropertyMap);
    ForEachXMLProperty(
        [&out](const wxString& key, const wxString& type, const wxChar* value)
        {
            out.StartElement(kProperty);
            out.AddAttribute(kKey, key);
            out.AddAttribute(kType, type);
            out.AddAttribute(kValue, value);
            out.EndElement();
        });
    out.EndElement();
}

int PropertyMap::ReadXML(const XMLNode& parent)
{
    const XMLNode map = parent.FindChildNode(kPropertyMap);
    // 0 is returned both for this case and for a map element without properties; a caller cannot
    // tell them apart by the number.
    if (map.IsEmpty())
        return 0;
    const int children = map.GetChildNodeCount();
    // Readers of a loaded map commonly add a few entries of their own: room for them now saves
    // moving every entry once more.
    m_entries.reserve(m_entries.size() + static_cast<size_t>(children) + kRoomAfterRead);
    int count = 0;
    // One text for every value, so that short values need no memory of their own.
    wxString valueText;
    for (int i = 0; i < children; ++i)
    {
        const XMLNode node = map.GetChildNode(i);
        // Children of other names are passed over and not counted.
        if (!IsName(node.GetName(), kProperty))
            continue;
        // Counted before Set, whose answer is not looked at. An element without a key is counted
        // although its empty name is refused, so the result can exceed the number of entries
        // added.
        ++count;
        // The first attribute of each name, as GetAttribute finds it, in one pass.
        const wxChar* texts[kAttributeCount] = {nullptr, nullptr, nullptr};
        // Kept apart from texts so that a found attribute stays found even if its text pointer is
        // null.
        bool found[kAttributeCount] = {false, false, false};
        for (int a = 0, attributes = node.GetAttributeCount(); a < attributes; ++a)
        {
            const int k = AttributeIndex(node.GetAttributeName(a));
            // Of key="a" KEY="b", the first wins and "a" is the name.
            if (k >= 0 && !found[k])
            {
                found[k] = true;
                texts[k] = node.GetAttributeValue(a);
            }
        }
        valueText.assign(texts[2] ? texts[2] : L"");
        wxString otherType;
        VariantKind kind;
        // typeName refers to the shared table or to otherType, which is why otherType is declared
        // beside it and outlives the Set call. The call also gives kind its first value.
        const wxString& typeName = TypeNameFromText(texts[1], otherType, kind);
        // The temporary name selects the overload that takes it over. When a key occurs twice, the
        // later element assigns to the entry the first one made, which keeps its place in the
        // order.
        Set(SetMode::AssignOrAdd, texts[0] ? wxString(texts[0]) : wxString(),
            MakeVariantFromText(valueText, typeName, kind));
    }
    return count;
}
