#pragma once
#include "common.wx/base/formats/XMLCharacters.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// Puts a zero-terminated text (nothing for null) into the sink with the entities the parser reads
// back. Inside an attribute value, which stands between double quotes, quotes become references too.
template <class Sink>
void PutXMLEscaped(Sink& out, const wxChar* s, bool attribute)
{
    if (!s)
        return;
    // The characters that may become entities, all below 64, as bits.
    constexpr uint64_t kMaybeEntity = (uint64_t(1) << '&') | (uint64_t(1) << '<') | (uint64_t(1) << '>') |
                                      (uint64_t(1) << '\t') | (uint64_t(1) << '\n') | (uint64_t(1) << '"');
    const wxChar* run = s;
    for (; *s; ++s)
    {
        const auto c = static_cast<uint32_t>(*s);
        if (c >= 64 || !((kMaybeEntity >> c) & 1))
            continue;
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
