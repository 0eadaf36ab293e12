#pragma once
#include "common.wx/base/formats/XMLChunkSink.h"

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

// Writes XML elements and attributes as text while they are made, without building a tree: the
// same elements and attributes give the text XMLWriter gives for the tree (one element per line,
// one blank per level, the same entities). Texts stop at their first zero character, as they do
// in a tree. The text goes to the receiver in pieces.
class XMLStreamWriter
{
public:
    explicit XMLStreamWriter(const XMLChunkSink::Receiver& receiver) : m_sink(receiver) {}

    void StartElement(const wxString& name);
    // An attribute of the element last started; ignored once that element holds a child, and for
    // an empty name.
    void AddAttribute(const wxString& name, const wxString& value);
    // The same for a zero-terminated value.
    void AddAttribute(const wxString& name, const wxChar* value);
    // Ends the innermost open element; nothing when none is open.
    void EndElement();
    // Ends every open element and hands over the text still held.
    void Finish();

private:
    XMLChunkSink m_sink;
    std::wstring m_names;             // names of the open elements, each with its zero
    std::vector<size_t> m_nameStarts; // where each open element's name starts in m_names
    bool m_startTagOpen = false;      // the last start tag still takes attributes
};
