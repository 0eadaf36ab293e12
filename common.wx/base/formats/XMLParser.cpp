#include "common.wx/base/formats/XMLParser.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/system/Utf16Text.h"
#include "common.wx/base/system/Windows1252.h"
#include "common.wx/base/formats/XMLCharacters.h"
#include "common.wx/base/formats/XMLNodeData.h"
#include "common/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
// Decodes the entities of s[0, n) into out. On an unknown entity returns false and the offset of its "&".
bool DecodeEntities(const wxChar* s, size_t n, std::wstring& out, size_t& badOffset)
{
    out.clear();
    out.reserve(n);
    size_t i = 0;
    while (i < n && s[i])
    {
        const wxChar c = s[i];
        if (c != '&')
        {
            out.push_back(c);
            ++i;
            continue;
        }
        badOffset = i;
        if (i + 1 < n && s[i + 1] == '#')
        {
            size_t j = i + 2;
            const bool hex = j < n && (s[j] == 'x' || s[j] == 'X');
            if (hex)
                ++j;
            uint32_t value = 0;
            size_t digits = 0;
            for (; j < n; ++j, ++digits)
            {
                const wxChar d = s[j];
                uint32_t v;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                else
                    break;
                value = value * (hex ? 16 : 10) + v;
                if (value > 0x10FFFF)
                    return false;
            }
            // A reference must name a real character: no zero, no surrogate half.
            if (digits == 0 || j >= n || s[j] != ';' || value == 0 || (value >= 0xD800 && value <= 0xDFFF))
                return false;
            out.push_back(wxChar(value));
            i = j + 1;
            continue;
        }
        static const struct
        {
            const wxChar* name;
            size_t length;
            wxChar character;
        } kEntities[] = {{L"&amp;", 5, '&'}, {L"&lt;", 4, '<'}, {L"&gt;", 4, '>'}};
        bool found = false;
        for (const auto& e : kEntities)
        {
            if (i + e.length > n)
                continue;
            size_t k = 1;
            while (k < e.length && XMLCharacters::FoldCase(s[i + k]) == e.name[k])
                ++k;
            if (k == e.length)
            {
                out.push_back(e.character);
                i += e.length;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

void SetResults(XMLResults* results, int code, const wxChar* text, size_t position)
{
    if (!results)
        return;
    results->error = code;
    results->line = 0;
    results->column = 0;
    if (code == kXMLErrorNone)
        return;
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < position && text[i]; ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    results->line = line;
    results->column = column;
}

// UTF-8 up to the first zero byte; false on an invalid sequence.
bool DecodeUtf8(const unsigned char* b, size_t n, wxString& text)
{
    // Never more characters than bytes; decoded straight into the text's own buffer.
    wxStringBufferLength buffer(text, n);
    wxChar* out = buffer;
    size_t count = 0;
    size_t i = 0;
    uint32_t c;
    bool ok = true;
    while (ok && i < n && b[i])
    {
        ok = DecodeUtf8CodePoint(b, n, i, c);
        if (ok)
            out[count++] = wxChar(c);
    }
    buffer.SetLength(count);
    return ok;
}
} // namespace

XMLNode XMLParser::ParseString(const wxChar* text, const wxString& tag, XMLResults* results)
{
    if (!text)
    {
        if (results)
            *results = {kXMLErrorNoElements, 0, 0};
        return XMLNode();
    }
    XMLParser parser(text);
    XMLNode top = parser.Parse();
    SetResults(results, parser.GetError(), text, parser.GetErrorPosition());
    if (parser.GetError() != kXMLErrorNone && parser.GetError() != kXMLErrorMissingEndTag)
        return XMLNode();

    XMLNode result = top;
    if (top.m_data->ElementCount() == 1 && top.m_data->children.size == 1)
        result = XMLNode(top.m_data->children[0]);

    if (!tag.empty() && !XMLCharacters::EqualsNoCase(result.GetName(), tag))
    {
        XMLNode scope = result;
        size_t i = 0;
        for (;;)
        {
            const auto& children = scope.m_data->children;
            if (i >= children.size)
            {
                if (results)
                    *results = {kXMLErrorFirstTagNotFound, 0, 0};
                return XMLNode();
            }
            XMLNodeData* child = children[i];
            if (XMLCharacters::EqualsNoCase(child->name, tag))
                return XMLNode(child);
            if (child->declaration)
            {
                scope = XMLNode(child);
                i = 0;
            }
            else
                ++i;
        }
    }
    return result;
}

XMLNode XMLParser::ParseFile(const wxString& path, const wxString& tag, XMLResults* results)
{
    if (results)
        *results = {kXMLErrorNone, 0, 0};
    std::FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f)
    {
        if (results)
            results->error = kXMLErrorFileNotFound;
        return XMLNode();
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError)
    {
        if (results)
            results->error = kXMLErrorFileNotFound;
        return XMLNode();
    }
    if (bytes.empty())
    {
        if (results)
            results->error = kXMLErrorEmpty;
        return XMLNode();
    }

    const unsigned char* b = bytes.data();
    const size_t n = bytes.size();
    wxString text;
    if (HasUtf16Bom(b, n))
        text = qzx::FromUtf16LE(b + 2, n - 2);
    else if (n >= 2 && n % 2 == 0 && b[0] != 0 && b[1] == 0)
        text = qzx::FromUtf16LE(b, n); // UTF-16LE without its mark
    else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    {
        if (!DecodeUtf8(b + 3, n - 3, text))
        {
            if (results)
                results->error = kXMLErrorCharConversionError;
            return XMLNode();
        }
    }
    else // Windows-1252 up to the first zero byte
        text = DecodeWindows1252(b, static_cast<size_t>(std::find(b, b + n, 0) - b));
    bytes = {};
    return ParseString(text.wc_str(), tag, results);
}

XMLParser::Token XMLParser::Next()
{
    const wxChar* t = m_text;
    size_t p = m_pos;
    while (XMLCharacters::IsBlank(t[p]))
        ++p;
    Token tok{Kind::kEnd, p, p, p, nullptr};
    const wxChar c = t[p];
    if (c == 0)
    {
        m_pos = p;
        return tok;
    }
    if (c == '<')
    {
        for (const XMLClearTag& ct : kXMLClearTags)
        {
            size_t k = 1;
            while (k < ct.openLength &&
                   XMLCharacters::FoldCase(t[p + k]) == XMLCharacters::FoldCase(ct.open[k]))
                ++k;
            if (k == ct.openLength)
            {
                tok.kind = Kind::kClear;
                tok.clear = &ct;
                m_pos = p + ct.openLength;
                return tok;
            }
        }
        if (t[p + 1] == '/')
        {
            tok.kind = Kind::kEndTagStart;
            m_pos = p + 2;
        }
        else if (t[p + 1] == '?')
        {
            tok.kind = Kind::kDeclarationStart;
            m_pos = p + 2;
        }
        else
        {
            tok.kind = Kind::kTagStart;
            m_pos = p + 1;
        }
        return tok;
    }
    if (c == '"' || c == '\'')
    {
        size_t q = p + 1;
        while (t[q] && t[q] != c && t[q] != '<')
            ++q;
        if (t[q] == c)
        {
            tok.kind = Kind::kQuoted;
            tok.begin = p + 1;
            tok.end = q;
            m_pos = q + 1;
            return tok;
        }
        // No closing quote before a tag or the end: the quote is part of a word.
    }
    else if (c == '/' && t[p + 1] == '>')
    {
        tok.kind = Kind::kShortClose;
        m_pos = p + 2;
        return tok;
    }
    else if (c == '=' || c == '>')
    {
        tok.kind = c == '=' ? Kind::kEquals : Kind::kClose;
        m_pos = p + 1;
        return tok;
    }
    tok.kind = Kind::kWord;
    tok.begin = p;
    tok.end = WordEnd(p);
    m_pos = tok.end;
    return tok;
}

size_t XMLParser::WordEnd(size_t p) const
{
    const wxChar* t = m_text;
    for (;; ++p)
    {
        const wxChar c = t[p];
        if (c == 0 || XMLCharacters::IsBlank(c) || c == '<' || c == '=' || c == '>' ||
            (c == '/' && t[p + 1] == '>'))
            return p;
    }
}

bool XMLParser::Fail(int code, size_t position)
{
    m_error = code;
    m_errorPosition = position;
    return false;
}

void XMLParser::Warn(size_t position)
{
    if (m_error == kXMLErrorNone)
    {
        m_error = kXMLErrorMissingEndTag;
        m_errorPosition = position;
    }
}

bool XMLParser::StoreAttribute(Frame& f, size_t nameBegin, size_t nameEnd, const Token* value)
{
    XMLNodeData* node = f.node;
    // In a declaration the "?" of "?>" belongs to no name or value.
    if (node->declaration && nameEnd > nameBegin && m_text[nameEnd - 1] == '?')
        --nameEnd;
    if (nameEnd == nameBegin)
        return true;
    XMLArena& arena = *node->arena;
    XMLAttributeData a{arena.CopyText(m_text + nameBegin, nameEnd - nameBegin), nullptr};
    if (value)
    {
        size_t vb = value->begin;
        size_t ve = value->end;
        if (value->kind == Kind::kWord && node->declaration && ve > vb && m_text[ve - 1] == '?')
            --ve;
        size_t bad = 0;
        if (!DecodeEntities(m_text + vb, ve - vb, m_scratch, bad))
            return Fail(kXMLErrorUnknownCharacterEntity, vb + bad);
        a.value = arena.CopyText(m_scratch.data(), m_scratch.size());
    }
    node->attributes.Push(arena, a);
    return true;
}

bool XMLParser::StoreText(XMLNodeData* node, size_t begin, size_t end, bool decode)
{
    while (end > begin && XMLCharacters::IsBlank(m_text[end - 1]))
        --end;
    if (end == begin)
        return true;
    const wxChar* s = m_text + begin;
    const size_t n = end - begin;
    if (!decode || !std::wmemchr(s, L'&', n))
    {
        node->AddText(node->arena->CopyText(s, n));
        return true;
    }
    size_t bad = 0;
    if (!DecodeEntities(s, n, m_scratch, bad))
        return Fail(kXMLErrorUnknownCharacterEntity, begin + bad);
    node->AddText(node->arena->CopyText(m_scratch.data(), m_scratch.size()));
    return true;
}

bool XMLParser::EndTagMatches(const XMLNodeData* node, const Token& word) const
{
    const wxChar* name = node->name;
    if (!name)
        return false;
    size_t k = 0;
    const size_t n = word.end - word.begin;
    for (; name[k]; ++k)
        if (k >= n || XMLCharacters::FoldCase(name[k]) != XMLCharacters::FoldCase(m_text[word.begin + k]))
            return false;
    if (k == n)
        return true;
    const wxChar c = m_text[word.begin + k];
    return XMLCharacters::IsBlank(c) || c == '/' || c == '<' || c == '=' || c == '>';
}

XMLNode XMLParser::Parse()
{
    XMLNodeData* top = XMLNodeData::New(new XMLArena, nullptr, false);
    XMLNode topHandle(top);
    Run(top);
    return topHandle;
}

void XMLParser::Run(XMLNodeData* top)
{
    m_stack.assign(1, Frame{top, false, false, 0, 0});
    while (m_error == kXMLErrorNone || m_error == kXMLErrorMissingEndTag)
    {
        Frame& frame = m_stack.back();
        if (!(frame.tagMode ? ReadInTag(frame) : ReadContent()))
            return;
    }
}

bool XMLParser::ReadInTag(Frame& f)
{
    const Token tok = Next();
    switch (tok.kind)
    {
    case Kind::kWord:
        if (f.pending && !StoreAttribute(f, f.pendingBegin, f.pendingEnd, nullptr))
            return false;
        f.pending = true;
        f.pendingBegin = tok.begin;
        f.pendingEnd = tok.end;
        return true;
    case Kind::kEquals:
    {
        if (!f.pending)
            return Fail(kXMLErrorUnexpectedToken, tok.start);
        const Token value = Next();
        if (value.kind != Kind::kWord && value.kind != Kind::kQuoted)
            return Fail(kXMLErrorUnexpectedToken, value.start);
        f.pending = false;
        return StoreAttribute(f, f.pendingBegin, f.pendingEnd, &value);
    }
    case Kind::kClose:
    case Kind::kShortClose:
        if (f.pending && !StoreAttribute(f, f.pendingBegin, f.pendingEnd, nullptr))
            return false;
        f.pending = false;
        f.tagMode = false;
        if (tok.kind == Kind::kShortClose)
            m_stack.pop_back();
        return true;
    default:
        return Fail(kXMLErrorUnexpectedToken, tok.start);
    }
}

bool XMLParser::ReadContent()
{
    // A text runs from its first non-blank character to the next markup.
    const wxChar* t = m_text;
    size_t p = m_pos;
    while (XMLCharacters::IsBlank(t[p]))
        ++p;
    TextRange text{p, p};
    if (t[p] && t[p] != '<')
    {
        while (t[p] && t[p] != '<')
            ++p;
        text.end = p;
    }
    m_pos = p;
    const Token tok = Next();
    switch (tok.kind)
    {
    case Kind::kEnd:
        ReadEnd(tok);
        return false;
    case Kind::kTagStart:
    case Kind::kDeclarationStart:
        return OpenElement(tok, text);
    case Kind::kEndTagStart:
        return CloseElement(text);
    case Kind::kClear:
        return ReadClearSection(tok, text);
    default:
        // Texts end only at markup, so nothing else can follow one.
        return Fail(kXMLErrorUnexpectedToken, tok.start);
    }
}

void XMLParser::ReadEnd(const Token& end)
{
    // Declarations need no end.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (it->node->parent && !it->node->declaration)
        {
            Warn(end.start);
            return;
        }
}

bool XMLParser::OpenElement(const Token& start, TextRange text)
{
    XMLNodeData* parent = m_stack.back().node;
    if (!StoreText(parent, text.begin, text.end, true))
        return false;
    const Token name = Next();
    if (name.kind != Kind::kWord)
        return Fail(kXMLErrorMissingTagName, name.start);
    XMLNodeData* child = parent->AddChild(parent->arena->CopyText(m_text + name.begin, name.end - name.begin),
                                          start.kind == Kind::kDeclarationStart);
    m_stack.push_back({child, true, false, 0, 0});
    return true;
}

bool XMLParser::CloseElement(TextRange text)
{
    if (!StoreText(m_stack.back().node, text.begin, text.end, true))
        return false;
    const Token word = Next();
    if (word.kind != Kind::kWord)
        return Fail(kXMLErrorMissingEndTagName, word.start);
    const Token close = Next();
    if (close.kind != Kind::kClose)
        return Fail(kXMLErrorMissingEndTagName, close.start);
    if (EndTagMatches(m_stack.back().node, word))
    {
        m_stack.pop_back();
        return true;
    }
    return CloseOuterElements(word);
}

bool XMLParser::CloseOuterElements(const Token& word)
{
    if (m_stack.size() == 1)
        return Fail(kXMLErrorUnmatchedEndTag, m_pos);
    Warn(m_pos);
    m_stack.pop_back();
    for (;;)
    {
        if (m_stack.size() == 1)
            return Fail(kXMLErrorUnmatchedEndTag, m_pos);
        const bool matches = EndTagMatches(m_stack.back().node, word);
        m_stack.pop_back();
        if (matches)
            return true;
    }
}

bool XMLParser::ReadClearSection(const Token& open, TextRange text)
{
    XMLNodeData* node = m_stack.back().node;
    if (!StoreText(node, text.begin, text.end, false))
        return false;
    const XMLClearTag* ct = open.clear;
    const wxChar* found = std::wcsstr(m_text + m_pos, ct->close);
    if (!found)
        return Fail(kXMLErrorUnmatchedEndClearTag, open.start);
    const size_t at = size_t(found - m_text);
    node->AddClear(node->arena->CopyText(m_text + m_pos, at - m_pos), ct);
    m_pos = at + ct->closeLength;
    return true;
}
