#pragma once
#include "common.wx/base/formats/XMLCharacters.h"

#include <wx/string.h>

#include <cstddef>

// Puts a zero-terminated text (nothing for null) into the sink with the entities the parser reads
// back. Inside an attribute value, which stands between double quotes, quotes become references too.
template <class Sink>
void PutXMLEscaped(Sink& out, const wxChar* s, bool attribute)
{
    if (!s)
        return;
    const wxChar* run = s;
    for (; *s; ++s)
    {
        const wxChar* entity;
        switch (*s)
        {
        case '&':
            entity = L"&amp;";
            break;
        case '<':
            entity = L"&lt;";
            break;
        case '>':
            entity = L"&gt;";
            break;
        case '\t':
            entity = L"&#09;";
            break;
        case '\n':
            entity = L"&#10;";
            break;
        case '"':
            if (!attribute)
                continue;
            entity = L"&#34;";
            break;
        default:
            continue;
        }
        out.Put(run, size_t(s - run));
        out.Put(entity, XMLCharacters::Length(entity));
        run = s + 1;
    }
    out.Put(run, size_t(s - run));
}
