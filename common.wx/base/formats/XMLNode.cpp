/*
 * Implements the handle through which callers build, read and write XML trees. A handle holds one
 * counted reference to an XMLNodeData, and the last reference to go releases the node. Parsing is
 * passed to XMLParser and output to XMLWriter, while the building methods copy their strings into
 * the tree's arena before storing them. Each access checks for the empty node first, so chained
 * lookups need no checks in between.
 */
#include "common.wx/base/formats/XMLNode.h"

#include "common.wx/base/formats/XMLCharacters.h"
#include "common.wx/base/formats/XMLNodeData.h"
#include "common.wx/base/formats/XMLParser.h"
#include "common.wx/base/formats/XMLWriter.h"

#include <utility>

XMLNode::XMLNode(XMLNodeData* data) : m_data(data)
{
    // Adds its own reference to those the node already has: a new root goes from 0 to 1, a new
    // child from its parent's 1 to 2.
    if (m_data)
        ++m_data->references;
}

XMLNode::XMLNode(const XMLNode& other) : XMLNode(other.m_data) {}

XMLNode::XMLNode(XMLNode&& other) noexcept : m_data(other.m_data)
{
    // The reference changes hands without being counted, so the source must become the empty node
    // or it would be released twice.
    other.m_data = nullptr;
}

XMLNode& XMLNode::operator=(const XMLNode& other)
{
    // The copy takes its reference before the old node is released by the copy's destructor, so
    // assigning a handle to itself, or a child over its own parent, works.
    XMLNode copy(other);
    std::swap(m_data, copy.m_data);
    return *this;
}

XMLNode& XMLNode::operator=(XMLNode&& other) noexcept
{
    // The former node passes to the other handle and is released when that one is destroyed or
    // assigned anew.
    std::swap(m_data, other.m_data);
    return *this;
}

XMLNode::~XMLNode()
{
    XMLNodeData::Release(m_data);
}

XMLNode XMLNode::ParseString(const wxChar* text, const wxString& tag, XMLResults* results)
{
    return XMLParser::ParseString(text, tag, results);
}

XMLNode XMLNode::ParseString(const wxString& text, const wxString& tag, XMLResults* results)
{
    return XMLParser::ParseString(text.wc_str(), tag, results);
}

XMLNode XMLNode::ParseFile(const wxString& path, const wxString& tag, XMLResults* results)
{
    return XMLParser::ParseFile(path, tag, results);
}

wxString XMLNode::GetErrorText(int code)
{
    // The code is the index, so the texts must stay in the order of XMLError, from 0 to 21.
    static const wxChar* const kTexts[] = {
        L"No error",
        L"Error: Unmatched end tag",
        L"Error: No XML data",
        L"Error: First token not start tag",
        L"Error: Missing start tag name",
        L"Error: Missing end tag name",
        L"Error: Unmatched quote",
        L"Error: Unmatched end tag",
        L"Error: Unmatched clear tag end",
        L"Error: Unexpected token found",
        L"Error: Invalid tag found",
        L"Error: No elements found",
        L"Error: File not found",
        L"Error: First Tag not found",
        L"Error: Unknown character entity",
        L"Error: unable to convert between UNICODE and MultiByte chars",
        L"Error: unable to open file for writing",
        L"Error: cannot write into file",
        L"Warning: Base64-string length is not a multiple of 4",
        L"Error: Base64-string contains an illegal character",
        L"Warning: Base64-string is truncated",
        L"Error: Base64 decode output buffer is too small",
    };
    if (code < 0 || size_t(code) >= sizeof kTexts / sizeof kTexts[0])
        return wxS("Unknown");
    return kTexts[code];
}

XMLNode XMLNode::CreateRoot(const wxString& name)
{
    // No handle owns the arena; Release deletes it with the last node living in it.
    auto* arena = new XMLArena;
    return XMLNode(XMLNodeData::New(arena, arena->CopyText(name), false));
}

XMLNode XMLNode::AddChild(const wxString& name)
{
    if (!m_data)
        return XMLNode();
    // The parent keeps its own reference, so the child stays in the tree when the returned handle
    // goes away.
    return XMLNode(m_data->AddChild(m_data->arena->CopyName(name), false));
}

void XMLNode::AddAttribute(const wxString& name, const wxString& value)
{
    // A name already present is not replaced: both attributes are kept, and GetAttribute finds the
    // first. Even an empty value is stored as a text, not as null.
    if (m_data)
        m_data->attributes.Push(*m_data->arena,
                                {m_data->arena->CopyName(name), m_data->arena->CopyText(value)});
}

void XMLNode::AddText(const wxString& text)
{
    if (m_data)
        m_data->AddText(m_data->arena->CopyText(text));
}

void XMLNode::AddClear(const wxString& value, const wxString& openTag)
{
    if (!m_data)
        return;
    const XMLClearTag* tag = &kXMLClearTags[0];
    // Case does not matter here, so "<pre>" selects the "<PRE>" section; an unknown tag leaves the
    // CDATA default from above.
    for (const XMLClearTag& ct : kXMLClearTags)
        if (XMLCharacters::EqualsNoCase(ct.open, openTag))
            tag = &ct;
    m_data->AddClear(m_data->arena->CopyText(value), tag);
}

const wxChar* XMLNode::GetName() const
{
    // Names and texts are returned as pointers into the arena. They hold only while some node of
    // the tree is alive, so keep a handle or copy the text.
    return m_data ? m_data->name : nullptr;
}

bool XMLNode::IsDeclaration() const
{
    return m_data && m_data->declaration;
}

int XMLNode::GetChildNodeCount() const
{
    return m_data ? int(m_data->children.size) : 0;
}

XMLNode XMLNode::GetChildNode(int index) const
{
    if (!m_data || index < 0 || uint32_t(index) >= m_data->children.size)
        return XMLNode();
    // The new handle has its own reference, so the child may outlive its parent's handle and even
    // the parent.
    return XMLNode(m_data->children[index]);
}

int XMLNode::GetChildNodeCountByName(const wxString& name) const
{
    if (!m_data)
        return 0;
    int n = 0;
    for (const XMLNodeData* child : m_data->children)
        if (XMLCharacters::EqualsNoCase(child->name, name))
            ++n;
    return n;
}

XMLNode XMLNode::FindChildNode(const wxString& name, int* position) const
{
    if (!m_data)
        return XMLNode();
    const uint32_t count = m_data->children.size;
    // For children a, b, A, repeated searches for "a" starting at 0 find index 0 and set the
    // position to 1, then find index 2 and set it to 3. A failed search leaves the position
    // unchanged, and a negative one counts as 0.
    for (uint32_t i = position && *position > 0 ? uint32_t(*position) : 0; i < count; ++i)
    {
        if (XMLCharacters::EqualsNoCase(m_data->children[i]->name, name))
        {
            if (position)
                *position = int(i + 1);
            return XMLNode(m_data->children[i]);
        }
    }
    return XMLNode();
}

XMLNode XMLNode::GetChildNodeByName(const wxString& name, int n) const
{
    if (!m_data || n < 0)
        return XMLNode();
    for (XMLNodeData* child : m_data->children)
        if (XMLCharacters::EqualsNoCase(child->name, name) && n-- == 0)
            return XMLNode(child);
    return XMLNode();
}

const wxChar* XMLNode::GetAttribute(const wxString& name) const
{
    if (!m_data)
        return nullptr;
    for (const XMLAttributeData& a : m_data->attributes)
        if (XMLCharacters::EqualsNoCase(a.name, name))
            return a.value;
    return nullptr;
}

int XMLNode::GetAttributeCount() const
{
    return m_data ? int(m_data->attributes.size) : 0;
}

const wxChar* XMLNode::GetAttributeName(int index) const
{
    if (!m_data || index < 0 || uint32_t(index) >= m_data->attributes.size)
        return nullptr;
    return m_data->attributes[index].name;
}

const wxChar* XMLNode::GetAttributeValue(int index) const
{
    if (!m_data || index < 0 || uint32_t(index) >= m_data->attributes.size)
        return nullptr;
    return m_data->attributes[index].value;
}

int XMLNode::GetTextCount() const
{
    return m_data ? int(m_data->texts.size) : 0;
}

const wxChar* XMLNode::GetText(int index) const
{
    if (!m_data || index < 0 || uint32_t(index) >= m_data->texts.size)
        return nullptr;
    return m_data->texts[index];
}

int XMLNode::GetClearCount() const
{
    return m_data ? int(m_data->clears.size) : 0;
}

XMLClear XMLNode::GetClear(int index) const
{
    if (!m_data || index < 0 || uint32_t(index) >= m_data->clears.size)
        return XMLClear();
    const XMLClearData& c = m_data->clears[index];
    // The value lies in the arena, but the tags come from the section's XMLClearTag entry.
    return XMLClear{c.value, c.tag->open, c.tag->close};
}

int XMLNode::GetElementCount() const
{
    return m_data ? int(m_data->ElementCount()) : 0;
}

std::unique_ptr<wxChar[]> XMLNode::CreateText() const
{
    // The caller owns the returned buffer.
    return m_data ? XMLWriter::CreateText(m_data) : nullptr;
}

wxString XMLNode::ToString() const
{
    return m_data ? XMLWriter::ToString(m_data) : wxString();
}

void XMLNode::WriteText(const std::function<void(const wxChar*, size_t)>& receiver) const
{
    // For the empty node the receiver is not called at all.
    if (m_data)
        XMLWriter::WritePieces(m_data, receiver);
}
