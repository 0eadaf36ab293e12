#pragma once
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>

struct XMLNodeData;

// Writes an XML tree as text: one element, text or clear section per line, indented by depth with
// one blank per level, with the entities the parser reads back.
class XMLWriter
{
public:
    // The node (not null) and its subtree as a zero-terminated text.
    static std::unique_ptr<wxChar[]> CreateText(const XMLNodeData* root);
    static wxString ToString(const XMLNodeData* root);
    // The same text handed to the receiver in pieces of a few thousand characters, in order.
    static void WritePieces(const XMLNodeData* root,
                            const std::function<void(const wxChar* text, size_t length)>& receiver);
};
