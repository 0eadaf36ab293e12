#pragma once
#include "common.wx/base/params/ParameterObject.h"
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qzx
{
class ParameterObjectFilter;
class ParameterObjectObserver;

// An ordered sequence of object ids; a null pointer where one is optional stands for all objects.
using ParameterIdList = std::vector<int32_t>;

// Owns the parameter objects of one model in insertion order, with unique ids, and offers
// property access by id. Reads give their default when the object or the property is absent.
// Not thread-safe: the owner serialises all access.
class ParameterObjectVector
{
public:
    ParameterObjectVector();
    virtual ~ParameterObjectVector();
    ParameterObjectVector(const ParameterObjectVector&) = delete;
    ParameterObjectVector& operator=(const ParameterObjectVector&) = delete;

    size_t GetCount() const { return m_objects.size(); }
    // Null (0) when the index is not below the count.
    ParameterObject* GetAt(size_t index) const;
    int32_t GetIdAt(size_t index) const;
    ParameterObject* FindObject(int32_t id) const;
    bool HasObject(int32_t id) const { return FindObject(id) != nullptr; }
    // Deletes every object.
    void Clear();

    // Appends a new object without properties and tells the observer; false (and nothing told)
    // when the id is present.
    virtual bool CreateObject(int32_t id, ParameterObjectObserver* observer = nullptr);
    // CreateObject, then SetProperty; answers whether the object was newly created.
    bool CreateAndSetProperty(int32_t id, const wxString& name, const wxVariant& value, SetMode mode,
                              ParameterObjectObserver* observer = nullptr);
    // Replaces this vector's objects by those of source whose ids are listed (all for null), taken
    // out of source in source order; source keeps the rest in order. Moving into itself changes nothing.
    virtual void MoveFrom(ParameterObjectVector& source, const ParameterIdList* ids = nullptr);

    // Appends, in vector order, the id of every accepted object that the list lacks.
    void GetIds(ParameterIdList& ids, const ParameterObjectFilter* filter = nullptr) const;

    // The object's properties; a shared empty map when absent.
    const PropertyMap& GetProperties(int32_t id) const;
    // The object's properties for writing; null when absent.
    PropertyMap* FindProperties(int32_t id);

    wxVariant GetVariant(int32_t id, const wxString& name, const wxVariant& defaultValue) const;
    bool GetBool(int32_t id, const wxString& name, bool defaultValue) const;
    int32_t GetLong(int32_t id, const wxString& name, int32_t defaultValue) const;
    uint32_t GetULong(int32_t id, const wxString& name, uint32_t defaultValue) const;
    uint32_t GetUInt(int32_t id, const wxString& name) const;
    uint8_t GetUChar(int32_t id, const wxString& name) const;
    double GetDouble(int32_t id, const wxString& name, double defaultValue) const;
    float GetFloat(int32_t id, const wxString& name, float defaultValue) const;
    wxString GetString(int32_t id, const wxString& name, const wxString& defaultValue) const;
    bool HasProperty(int32_t id, const wxString& name) const;
    bool IsModified(int32_t id) const;
    bool IsPropertyModified(int32_t id, const wxString& name) const;
    bool IsPropertyType(int32_t id, const wxString& name, const wxString& typeName) const;

    // The object's SetProperty; false when the object is absent.
    bool SetProperty(int32_t id, const wxString& name, const wxVariant& value, SetMode mode,
                     ParameterObjectObserver* observer = nullptr);
    bool SetPropertyFrom(int32_t id, const PropertyMap& source, const wxString& name);
    bool SetPropertiesFrom(int32_t id, const PropertyMap& source);
    // Stores the object's property sourceName (targetName when empty) under targetName in target
    // with AssignOrAdd; true when the object or the property is absent.
    bool CopyPropertyAs(int32_t id, PropertyMap& target, const wxString& sourceName,
                        const wxString& targetName) const;
    bool CopyPropertyTo(int32_t id, PropertyMap& target, const wxString& name) const;
    bool RemoveProperty(int32_t id, const wxString& name);
    bool RenameProperty(int32_t id, const wxString& newName, const wxString& oldName);
    // Renames on every accepted object; the number of objects that took the new name.
    size_t RenamePropertyAll(const ParameterObjectFilter* filter, const wxString& newName,
                             const wxString& oldName);
    // Marks or clears every property of the object; the number of properties that changed state.
    size_t MarkModified(int32_t id);
    size_t ClearModified(int32_t id);
    size_t MarkPropertyModified(int32_t id, const wxString& name);
    size_t ClearPropertyModified(int32_t id, const wxString& name);
    void ClearModifiedByIds(const ParameterIdList* ids);

protected:
    // Appends an object whose id is not present (for subclasses that make their own objects).
    ParameterObject* AddObject(std::unique_ptr<ParameterObject> object);

private:
    std::vector<std::unique_ptr<ParameterObject>> m_objects;
    std::unordered_map<int32_t, ParameterObject*> m_index; // id -> object, beside the ordered sequence
    mutable ParameterObject* m_lastFound = nullptr;        // the object of the last lookup
};
} // namespace qzx
