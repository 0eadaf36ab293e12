/*
 * Creates, links and releases the nodes behind XMLNode handles. A node is held by handles and by
 * its parent's children array; the arena separately counts its live nodes and is deleted with the
 * last. Each added child, text or clear section also gets an entry in order, which keeps the
 * sequence across the separate arrays.
 */
#include "common.wx/base/formats/XMLNodeData.h"

#include <new>
#include <vector>

// The lengths must match the strings beside them, and CDATA must stay first as the default
// section.
const XMLClearTag kXMLClearTags[5] = {
    {L"<![CDATA[", 9, L"]]>", 3}, {L"<PRE>", 5, L"</PRE>", 6}, {L"<Script>", 8, L"</Script>", 9},
    {L"<!--", 4, L"-->", 3},      {L"<!DOCTYPE", 9, L">", 1},
};

XMLNodeData* XMLNodeData::New(XMLArena* arena, const wxChar* name, bool declaration)
{
    auto* d = new (arena->Allocate(sizeof(XMLNodeData)))
        XMLNodeData{arena, name, nullptr, 0, declaration, {}, {}, {}, {}, {}};
    arena->AddNode();
    return d;
}

void XMLNodeData::Release(XMLNodeData* d)
{
    if (!d || --d->references > 0)
        return;
    // A list replaces recursion, so a very deep tree cannot exhaust the call stack.
    std::vector<XMLNodeData*> dead{d};
    while (!dead.empty())
    {
        XMLNodeData* n = dead.back();
        dead.pop_back();
        for (XMLNodeData* child : n->children)
        {
            // A child still held by a handle lives on, and its uncounted parent pointer would
            // otherwise dangle.
            child->parent = nullptr;
            if (--child->references == 0)
                dead.push_back(child);
        }
        // Fetched first because the node itself lies in the arena that may be deleted next.
        XMLArena* arena = n->arena;
        if (arena->RemoveNode())
            delete arena;
    }
}

XMLNodeData* XMLNodeData::AddChild(const wxChar* childName, bool childIsDeclaration)
{
    XMLNodeData* child = New(arena, childName, childIsDeclaration);
    child->parent = this;
    child->references = 1;
    // Must come before the push, while size is still the new child's index: the third child gets 2
    // * 4 + 0 = 8.
    order.Push(*arena, children.size * kOrderKinds + kOrderChild);
    children.Push(*arena, child);
    return child;
}

void XMLNodeData::AddText(const wxChar* text)
{
    // The second text gets 1 * 4 + 2 = 6; dividing by 4 gives back index 1, the remainder the
    // kind.
    order.Push(*arena, texts.size * kOrderKinds + kOrderText);
    texts.Push(*arena, text);
}

void XMLNodeData::AddClear(const wxChar* value, const XMLClearTag* tag)
{
    order.Push(*arena, clears.size * kOrderKinds + kOrderClear);
    clears.Push(*arena, {value, tag});
}
