#pragma once
// The storage behind XMLNode handles: a node with its attributes, texts, clear sections and
// children, all kept in the arena of its tree.
#include "common.wx/base/formats/XMLArena.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// A clear section the parser knows: its content between the tags stays verbatim.
struct XMLClearTag
{
    const wxChar* open;
    size_t openLength;
    const wxChar* close;
    size_t closeLength;
};

// CDATA first (the default of XMLNode::AddClear), then the other known sections.
extern const XMLClearTag kXMLClearTags[5];

// A growable array of plain values inside an arena (old storage stays in the arena).
template <class T>
struct XMLArray
{
    T* data = nullptr;
    uint32_t size = 0;
    uint32_t capacity = 0;

    void Push(XMLArena& arena, const T& value)
    {
        if (size == capacity)
        {
            const uint32_t grown = capacity ? capacity * 2 : 4;
            T* bigger = static_cast<T*>(arena.Allocate(sizeof(T) * grown));
            if (size)
                std::memcpy(static_cast<void*>(bigger), data, sizeof(T) * size);
            data = bigger;
            capacity = grown;
        }
        data[size++] = value;
    }
    T* begin() const { return data; }
    T* end() const { return data + size; }
    T& operator[](size_t i) const { return data[i]; }
};

struct XMLAttributeData
{
    const wxChar* name;
    const wxChar* value; // null: written without "="
};

struct XMLClearData
{
    const wxChar* value;
    const XMLClearTag* tag;
};

struct XMLNodeData
{
    // Kinds of the entries of order.
    enum OrderKind : uint32_t
    {
        kOrderChild = 0,
        kOrderText = 2,
        kOrderClear = 3,
    };
    static constexpr uint32_t kOrderKinds = 4;

    XMLArena* arena;
    const wxChar* name;  // null for the parser's top node
    XMLNodeData* parent; // not counted
    int references;
    bool declaration;
    XMLArray<XMLNodeData*> children; // each holds one reference
    XMLArray<const wxChar*> texts;
    XMLArray<XMLClearData> clears;
    XMLArray<XMLAttributeData> attributes;
    XMLArray<uint32_t> order; // index * kOrderKinds + kind, in document order

    // A node without references in the arena.
    static XMLNodeData* New(XMLArena* arena, const wxChar* name, bool declaration);
    // Drops one reference; a node without references releases its children (without recursion),
    // and the last node of an arena deletes the arena.
    static void Release(XMLNodeData* d);

    XMLNodeData* AddChild(const wxChar* childName, bool childIsDeclaration);
    void AddText(const wxChar* text);
    void AddClear(const wxChar* value, const XMLClearTag* tag);

    size_t ElementCount() const { return attributes.size + clears.size + texts.size + children.size; }
};
