/*
 * Writes elements straight to a chunk sink, leaving the last start tag open until the next call
 * shows whether it needs ">" or "/>". Open names lie one after another in m_names, used as a stack
 * with m_nameStarts, whose size is the current depth. Finish has to be called last to pass on the
 * held text.
 */
#include "common.wx/base/formats/XMLStreamWriter.h"

#include "common.wx/base/formats/XMLCharacters.h"
#include "common.wx/base/formats/XMLEscapedText.h"

void XMLStreamWriter::StartElement(const wxString& name)
{
    if (m_startTagOpen)
        m_sink.Put(L">\n", 2);
    const wxChar* text = name.wc_str();
    const size_t length = XMLCharacters::Length(text);
    m_sink.Blanks(m_nameStarts.size());
    m_sink.Put('<');
    m_sink.Put(text, length);
    m_nameStarts.push_back(m_names.size());
    m_names.append(text, length);
    m_names.push_back(0);
    m_startTagOpen = true;
}

void XMLStreamWriter::AddAttribute(const wxString& name, const wxString& value)
{
    AddAttribute(name, value.wc_str());
}

void XMLStreamWriter::AddAttribute(const wxString& name, const wxChar* value)
{
    const wxChar* text = name.wc_str();
    if (!m_startTagOpen || !text[0])
        return;
    m_sink.Put(' ');
    m_sink.Put(text, XMLCharacters::Length(text));
    m_sink.Put(L"=\"", 2);
    PutXMLEscaped(m_sink, value, true);
    m_sink.Put('"');
}

void XMLStreamWriter::EndElement()
{
    if (m_nameStarts.empty())
        return;
    // For open elements a and bc, m_names holds a, 0, b, c, 0 and the starts are 0 and 2. The name
    // length is 5 - 2 - 1 = 2, without its zero.
    const size_t start = m_nameStarts.back();
    m_nameStarts.pop_back();
    if (m_startTagOpen)
    {
        m_sink.Put(L"/>\n", 3);
        m_startTagOpen = false;
    }
    else
    {
        m_sink.Blanks(m_nameStarts.size());
        m_sink.Put(L"</", 2);
        m_sink.Put(m_names.data() + start, m_names.size() - start - 1);
        m_sink.Put(L">\n", 2);
    }
    m_names.resize(start);
}

void XMLStreamWriter::Finish()
{
    while (!m_nameStarts.empty())
        EndElement();
    m_sink.Flush();
}
