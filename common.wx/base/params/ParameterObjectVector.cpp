/*
 * Keeps parameter objects in insertion order and finds them by id. m_objects owns them, m_index
 * maps each id to a plain pointer, and m_lastFound remembers the latest hit; adding, moving and
 * clearing must keep the three in step. Most reads go through GetProperties, where an unknown id
 * looks like an object without properties, while writes look the object up and do nothing when it
 * is absent.
 */
#include "common.wx/base/params/ParameterObjectVector.h"

#include "common.wx/base/params/ParameterObjectFilter.h"
#include "common.wx/base/params/ParameterObjectObserver.h"

#include <unordered_set>

namespace qzx
{
namespace
{
// One shared empty map, so that GetProperties can return a reference for an unknown id.
const PropertyMap& EmptyMap()
{
    static const PropertyMap empty;
    return empty;
}
} // namespace

ParameterObjectVector::ParameterObjectVector() = default;

ParameterObjectVector::~ParameterObjectVector()
{
    Clear();
}

// The vector keeps ownership; the pointer is good until the object is cleared or moved away and
// destroyed.
ParameterObject* ParameterObjectVector::GetAt(size_t index) const
{
    return index < m_objects.size() ? m_objects[index].get() : nullptr;
}

int32_t ParameterObjectVector::GetIdAt(size_t index) const
{
    // 0 can also be a real id, since AddObject takes any value; it does not prove that the index
    // is out of range.
    return index < m_objects.size() ? m_objects[index]->GetId() : 0;
}

ParameterObject* ParameterObjectVector::FindObject(int32_t id) const
{
    // Repeated access to one object skips the map. A const lookup therefore still writes shared
    // state, and m_lastFound must be reset wherever objects leave the vector.
    if (m_lastFound && m_lastFound->GetId() == id)
        return m_lastFound;
    const auto it = m_index.find(id);
    // A miss leaves m_lastFound as it was.
    if (it == m_index.end())
        return nullptr;
    m_lastFound = it->second;
    return it->second;
}

void ParameterObjectVector::Clear()
{
    // The plain pointers are dropped before the objects they point to are destroyed.
    m_lastFound = nullptr;
    m_index.clear();
    m_objects.clear();
}

ParameterObject* ParameterObjectVector::AddObject(std::unique_ptr<ParameterObject> object)
{
    ParameterObject* p = object.get();
    // The index decides first: with an id already present nothing is stored, and the rejected
    // object is destroyed with the parameter.
    if (!p || !m_index.emplace(p->GetId(), p).second)
        return nullptr;
    m_objects.push_back(std::move(object));
    // Still valid after the move, because the object itself stays in place; growth of m_objects
    // moves only the owning pointers.
    return p;
}

bool ParameterObjectVector::CreateObject(int32_t id, ParameterObjectObserver* observer)
{
    if (FindObject(id))
        return false;
    // FindObject has just ruled out a duplicate, so the result is not null and the observer gets a
    // real object, still without properties.
    ParameterObject* object = AddObject(std::make_unique<ParameterObject>(id));
    if (observer)
        observer->OnObjectCreated(id, object);
    return true;
}

bool ParameterObjectVector::CreateAndSetProperty(int32_t id, const wxString& name, const wxVariant& value,
                                                 SetMode mode, ParameterObjectObserver* observer)
{
    // An existing id is no obstacle: the property is then set on that object. The observer hears
    // of the creation before the property.
    const bool created = CreateObject(id, observer);
    SetProperty(id, name, value, mode, observer);
    // Tells only whether the object is new; a refused property does not show in the result.
    return created;
}

void ParameterObjectVector::MoveFrom(ParameterObjectVector& source, const ParameterIdList* ids)
{
    // Without this, Clear would destroy the very objects to be moved.
    if (&source == this)
        return;
    // The old content goes even when the id list is empty and nothing is moved in.
    Clear();
    std::unordered_set<int32_t> wanted;
    if (ids)
        wanted.insert(ids->begin(), ids->end());
    std::vector<std::unique_ptr<ParameterObject>> kept;
    // Follows the source's order, not that of the id list, so both sides keep their relative
    // order. Ids that the source lacks are ignored.
    for (std::unique_ptr<ParameterObject>& slot : source.m_objects)
    {
        if (!ids || wanted.count(slot->GetId()))
        {
            // The id must be read before the move, which leaves the slot null.
            source.m_index.erase(slot->GetId());
            AddObject(std::move(slot));
        }
        else
            kept.push_back(std::move(slot));
    }
    // Replaces the list that still holds the emptied slots; later loops over m_objects dereference
    // every entry.
    source.m_objects = std::move(kept);
    // The remembered object may now belong to this vector.
    source.m_lastFound = nullptr;
}

void ParameterObjectVector::GetIds(ParameterIdList& ids, const ParameterObjectFilter* filter) const
{
    // Starts from the ids already in the list, so the method appends and adds no repeats: {3} with
    // objects 3 and 5 becomes {3, 5}.
    std::unordered_set<int32_t> present(ids.begin(), ids.end());
    for (const auto& object : m_objects)
        if (ParameterObjectFilter::Passes(filter, *object) && present.insert(object->GetId()).second)
            ids.push_back(object->GetId());
}

const PropertyMap& ParameterObjectVector::GetProperties(int32_t id) const
{
    const ParameterObject* object = FindObject(id);
    // The reference points into the object, or to the shared empty map, and lasts no longer than
    // the object does.
    return object ? object->GetProperties() : EmptyMap();
}

PropertyMap* ParameterObjectVector::FindProperties(int32_t id)
{
    ParameterObject* object = FindObject(id);
    // Null rather than the empty map, so a write can never reach the shared one. Changes made
    // through this pointer bypass SetProperty and its observer.
    return object ? &object->GetProperties() : nullptr;
}

wxVariant ParameterObjectVector::GetVariant(int32_t id, const wxString& name,
                                            const wxVariant& defaultValue) const
{
    return GetProperties(id).GetVariantOr(name, defaultValue);
}

bool ParameterObjectVector::GetBool(int32_t id, const wxString& name, bool defaultValue) const
{
    return GetProperties(id).GetAsBool(name, defaultValue);
}

int32_t ParameterObjectVector::GetLong(int32_t id, const wxString& name, int32_t defaultValue) const
{
    return GetProperties(id).GetAsLong(name, defaultValue);
}

uint32_t ParameterObjectVector::GetULong(int32_t id, const wxString& name, uint32_t defaultValue) const
{
    return GetProperties(id).GetAsULong(name, defaultValue);
}

uint32_t ParameterObjectVector::GetUInt(int32_t id, const wxString& name) const
{
    return GetULong(id, name, 0);
}

uint8_t ParameterObjectVector::GetUChar(int32_t id, const wxString& name) const
{
    // Keeps the low eight bits: 300 gives 44.
    return uint8_t(GetULong(id, name, 0));
}

double ParameterObjectVector::GetDouble(int32_t id, const wxString& name, double defaultValue) const
{
    return GetProperties(id).GetAsDouble(name, defaultValue);
}

float ParameterObjectVector::GetFloat(int32_t id, const wxString& name, float defaultValue) const
{
    return GetProperties(id).GetAsFloat(name, defaultValue);
}

wxString ParameterObjectVector::GetString(int32_t id, const wxString& name,
                                          const wxString& defaultValue) const
{
    return GetProperties(id).GetAsString(name, defaultValue);
}

bool ParameterObjectVector::HasProperty(int32_t id, const wxString& name) const
{
    return GetProperties(id).Has(name);
}

bool ParameterObjectVector::IsModified(int32_t id) const
{
    return GetProperties(id).AnyModified();
}

bool ParameterObjectVector::IsPropertyModified(int32_t id, const wxString& name) const
{
    return GetProperties(id).IsModified(name);
}

bool ParameterObjectVector::IsPropertyType(int32_t id, const wxString& name, const wxString& typeName) const
{
    return GetProperties(id).IsType(name, typeName);
}

bool ParameterObjectVector::SetProperty(int32_t id, const wxString& name, const wxVariant& value,
                                        SetMode mode, ParameterObjectObserver* observer)
{
    ParameterObject* object = FindObject(id);
    // An unknown id gives false and creates nothing; CreateAndSetProperty is the call that adds
    // the object.
    return object && object->SetProperty(name, value, mode, observer);
}

bool ParameterObjectVector::SetPropertyFrom(int32_t id, const PropertyMap& source, const wxString& name)
{
    ParameterObject* object = FindObject(id);
    // Passing the name as both target and source keeps it unchanged; no observer is told.
    return object && object->SetPropertyFrom(source, name, name);
}

bool ParameterObjectVector::SetPropertiesFrom(int32_t id, const PropertyMap& source)
{
    ParameterObject* object = FindObject(id);
    return object && object->SetPropertiesFrom(source);
}

bool ParameterObjectVector::CopyPropertyAs(int32_t id, PropertyMap& target, const wxString& sourceName,
                                           const wxString& targetName) const
{
    const ParameterObject* object = FindObject(id);
    // An absent object counts as nothing to copy: the target stays as it is and the answer is
    // true, unlike SetPropertyFrom, which gives false.
    if (!object)
        return true;
    return target.SetPropertyFrom(SetMode::AssignOrAdd, targetName, object->GetProperties(), sourceName);
}

bool ParameterObjectVector::CopyPropertyTo(int32_t id, PropertyMap& target, const wxString& name) const
{
    return CopyPropertyAs(id, target, name, name);
}

bool ParameterObjectVector::RemoveProperty(int32_t id, const wxString& name)
{
    PropertyMap* properties = FindProperties(id);
    return properties && properties->Remove(name);
}

bool ParameterObjectVector::RenameProperty(int32_t id, const wxString& newName, const wxString& oldName)
{
    PropertyMap* properties = FindProperties(id);
    return properties && properties->RenameProperty(newName, oldName);
}

size_t ParameterObjectVector::RenamePropertyAll(const ParameterObjectFilter* filter, const wxString& newName,
                                                const wxString& oldName)
{
    size_t renamed = 0;
    // Counts only objects whose map reports a rename; those refused by the filter or by the map
    // are passed over.
    for (const auto& object : m_objects)
        if (ParameterObjectFilter::Passes(filter, *object) &&
            object->GetProperties().RenameProperty(newName, oldName))
            ++renamed;
    return renamed;
}

size_t ParameterObjectVector::MarkModified(int32_t id)
{
    PropertyMap* properties = FindProperties(id);
    // 0 also stands for an unknown id.
    return properties ? properties->MarkAllModified() : 0;
}

size_t ParameterObjectVector::ClearModified(int32_t id)
{
    PropertyMap* properties = FindProperties(id);
    return properties ? properties->ClearAllModified() : 0;
}

size_t ParameterObjectVector::MarkPropertyModified(int32_t id, const wxString& name)
{
    PropertyMap* properties = FindProperties(id);
    return properties ? properties->MarkModified(name) : 0;
}

size_t ParameterObjectVector::ClearPropertyModified(int32_t id, const wxString& name)
{
    PropertyMap* properties = FindProperties(id);
    return properties ? properties->ClearModified(name) : 0;
}

void ParameterObjectVector::ClearModifiedByIds(const ParameterIdList* ids)
{
    // A null list means all objects, whereas an empty list clears none.
    if (!ids)
    {
        for (const auto& object : m_objects)
            object->GetProperties().ClearAllModified();
        return;
    }
    // The set makes one pass over the objects enough; repeated or unknown ids have no effect.
    const std::unordered_set<int32_t> wanted(ids->begin(), ids->end());
    for (const auto& object : m_objects)
        if (wanted.count(object->GetId()))
            object->GetProperties().ClearAllModified();
}
} // namespace qzx
