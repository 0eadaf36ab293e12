#pragma once
#include "common.wx/base/formats/XMLNode.h"

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

struct XMLClearTag;
struct XMLNodeData;

// Builds a tree of XMLNode from a zero-terminated text: a small, tolerant reader that knows
// elements, attributes, texts, clear sections, character entities and declarations.
//
// The text is read in the units of its encoding (XMLCharacters::WideText, Utf16Text,
// Utf8Text or Windows1252Text): markup is plain ASCII in all of them, so only the names and texts the tree
// keeps are widened, as they are copied into it.
class XMLParser
{
public:
    // See XMLNode::ParseString and XMLNode::ParseFile.
    static XMLNode ParseString(const wxChar* text, const wxString& tag, XMLResults* results);
    static XMLNode ParseFile(const wxString& path, const wxString& tag, XMLResults* results);
    // As ParseString, a zero-terminated text of UTF-16 units; an unpaired surrogate reads as U+FFFD.
    static XMLNode ParseUtf16(const char16_t* text, const wxString& tag, XMLResults* results);

private:
    template <class Encoding>
    class Reader;

    // Parses a zero-terminated text of the encoding's units and picks the result for the tag.
    template <class Encoding>
    static XMLNode ParseUnits(const typename Encoding::Unit* text, size_t hint, const wxString& tag,
                              XMLResults* results);
    static XMLNode Handle(XMLNodeData* data) { return XMLNode(data); }
    static XMLNodeData* Data(const XMLNode& node) { return node.m_data; }
};
