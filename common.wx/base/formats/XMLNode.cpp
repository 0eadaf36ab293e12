#include "common.wx/base/formats/XMLNode.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/system/Utf16Text.h"
#include "common.wx/base/system/Windows1252.h"
#include "common/Utf8Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <new>
#include <string>
#include <vector>

namespace
{
size_t TextLength(const wxChar* s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

wxChar FoldCase(wxChar c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? wxChar(c + ('a' - 'A')) : c;
    return wxChar(std::towlower(wint_t(c)));
}

// Whole texts equal without regard to case; a null text equals nothing.
bool EqualsNoCase(const wxChar* a, const wxChar* b)
{
    if (!a || !b)
        return false;
    for (;; ++a, ++b)
    {
        if (FoldCase(*a) != FoldCase(*b))
            return false;
        if (!*a)
            return true;
    }
}

bool EqualsNoCase(const wxChar* a, const wxString& b)
{
    return EqualsNoCase(a, b.wc_str());
}

bool IsBlank(wxChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

struct ClearTag
{
    const wxChar* open;
    size_t openLength;
    const wxChar* close;
    size_t closeLength;
};

const ClearTag kClearTags[] = {
    {L"<![CDATA[", 9, L"]]>", 3}, {L"<PRE>", 5, L"</PRE>", 6}, {L"<Script>", 8, L"</Script>", 9},
    {L"<!--", 4, L"-->", 3},      {L"<!DOCTYPE", 9, L">", 1},
};

enum OrderKind : uint32_t
{
    kOrderChild = 0,
    kOrderText = 2,
    kOrderClear = 3,
};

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
            while (k < e.length && FoldCase(s[i + k]) == e.name[k])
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
} // namespace

// Memory of one tree: nodes, texts and arrays are carved from its blocks and given back all at
// once when the last node that lives in it goes away.
class XMLArena
{
public:
    XMLArena() = default;
    XMLArena(const XMLArena&) = delete;
    XMLArena& operator=(const XMLArena&) = delete;
    ~XMLArena()
    {
        for (char* b : m_blocks)
            std::free(b);
    }

    void* Allocate(size_t bytes)
    {
        bytes = (bytes + 7) & ~size_t(7);
        if (bytes > m_left)
        {
            if (bytes > m_nextBlock / 4)
                return NewBlock(bytes); // a large piece gets a block of its own
            m_current = NewBlock(m_nextBlock);
            m_left = m_nextBlock;
            if (m_nextBlock < (size_t(1) << 20))
                m_nextBlock *= 2;
        }
        void* p = m_current;
        m_current += bytes;
        m_left -= bytes;
        return p;
    }

    const wxChar* CopyText(const wxChar* s, size_t n)
    {
        auto* t = static_cast<wxChar*>(Allocate((n + 1) * sizeof(wxChar)));
        if (n)
            std::memcpy(t, s, n * sizeof(wxChar));
        t[n] = 0;
        return t;
    }

    const wxChar* CopyText(const wxString& s) { return CopyText(s.wc_str(), s.length()); }

    int nodes = 0; // live nodes that were allocated here

private:
    char* NewBlock(size_t size)
    {
        char* block = static_cast<char*>(std::malloc(size));
        if (!block)
            throw std::bad_alloc();
        m_blocks.push_back(block);
        return block;
    }

    std::vector<char*> m_blocks;
    char* m_current = nullptr;
    size_t m_left = 0;
    size_t m_nextBlock = 16384;
};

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
    const ClearTag* tag;
};

struct XMLNodeData
{
    XMLArena* arena;
    const wxChar* name;  // null for the parser's top node
    XMLNodeData* parent; // not counted
    int references;
    bool declaration;
    XMLArray<XMLNodeData*> children; // each holds one reference
    XMLArray<const wxChar*> texts;
    XMLArray<XMLClearData> clears;
    XMLArray<XMLAttributeData> attributes;
    XMLArray<uint32_t> order; // index * 4 + kind, in document order

    static XMLNodeData* New(XMLArena* arena, const wxChar* name, bool declaration)
    {
        auto* d = new (arena->Allocate(sizeof(XMLNodeData)))
            XMLNodeData{arena, name, nullptr, 0, declaration, {}, {}, {}, {}, {}};
        ++arena->nodes;
        return d;
    }

    // Drops one reference; a node without references releases its children (without recursion).
    static void Release(XMLNodeData* d)
    {
        if (!d || --d->references > 0)
            return;
        std::vector<XMLNodeData*> dead{d};
        while (!dead.empty())
        {
            XMLNodeData* n = dead.back();
            dead.pop_back();
            for (XMLNodeData* child : n->children)
            {
                child->parent = nullptr;
                if (--child->references == 0)
                    dead.push_back(child);
            }
            XMLArena* arena = n->arena;
            if (--arena->nodes == 0)
                delete arena;
        }
    }

    XMLNodeData* AddChild(const wxChar* childName, bool childIsDeclaration)
    {
        XMLNodeData* child = New(arena, childName, childIsDeclaration);
        child->parent = this;
        child->references = 1;
        order.Push(*arena, children.size * 4 + kOrderChild);
        children.Push(*arena, child);
        return child;
    }

    void AddText(const wxChar* text)
    {
        order.Push(*arena, texts.size * 4 + kOrderText);
        texts.Push(*arena, text);
    }

    void AddClear(const wxChar* value, const ClearTag* tag)
    {
        order.Push(*arena, clears.size * 4 + kOrderClear);
        clears.Push(*arena, {value, tag});
    }

    size_t ElementCount() const { return attributes.size + clears.size + texts.size + children.size; }
};

// Builds a tree from a zero-terminated text; see XMLNode::ParseString.
class XMLTreeParser
{
public:
    explicit XMLTreeParser(const wxChar* text) : m_text(text) {}

    // Parses everything into the returned top node (without name).
    XMLNode Parse();

    static XMLNodeData* DataOf(const XMLNode& node) { return node.m_data; }
    static XMLNode Handle(XMLNodeData* data) { return XMLNode(data); }

    int error = eXMLErrorNone;
    size_t errorPosition = 0;

private:
    enum class Kind
    {
        End,
        Clear,
        Quoted,
        TagStart,
        EndTagStart,
        DeclarationStart,
        ShortClose,
        Equals,
        Close,
        Word,
    };

    struct Token
    {
        Kind kind;
        size_t start; // where the token begins
        size_t begin; // content of a word or a quoted token: [begin, end)
        size_t end;
        const ClearTag* clear;
    };

    struct Frame
    {
        XMLNodeData* node;
        bool tagMode;
        bool pending;
        size_t pendingBegin;
        size_t pendingEnd;
    };

    Token Next();
    size_t WordEnd(size_t from) const;
    void Run(XMLNodeData* top);
    bool Fail(int code, size_t position);
    void Warn(size_t position);
    bool StoreAttribute(Frame& f, size_t nameBegin, size_t nameEnd, const Token* value);
    bool StoreText(XMLNodeData* node, size_t begin, size_t end, bool decode);
    bool EndTagMatches(const XMLNodeData* node, const Token& word) const;

    const wxChar* m_text;
    size_t m_pos = 0;
    std::wstring m_scratch;
};

XMLTreeParser::Token XMLTreeParser::Next()
{
    const wxChar* t = m_text;
    size_t p = m_pos;
    while (IsBlank(t[p]))
        ++p;
    Token tok{Kind::End, p, p, p, nullptr};
    const wxChar c = t[p];
    if (c == 0)
    {
        m_pos = p;
        return tok;
    }
    if (c == '<')
    {
        for (const ClearTag& ct : kClearTags)
        {
            size_t k = 1;
            while (k < ct.openLength && FoldCase(t[p + k]) == FoldCase(ct.open[k]))
                ++k;
            if (k == ct.openLength)
            {
                tok.kind = Kind::Clear;
                tok.clear = &ct;
                m_pos = p + ct.openLength;
                return tok;
            }
        }
        if (t[p + 1] == '/')
        {
            tok.kind = Kind::EndTagStart;
            m_pos = p + 2;
        }
        else if (t[p + 1] == '?')
        {
            tok.kind = Kind::DeclarationStart;
            m_pos = p + 2;
        }
        else
        {
            tok.kind = Kind::TagStart;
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
            tok.kind = Kind::Quoted;
            tok.begin = p + 1;
            tok.end = q;
            m_pos = q + 1;
            return tok;
        }
        // No closing quote before a tag or the end: the quote is part of a word.
    }
    else if (c == '/' && t[p + 1] == '>')
    {
        tok.kind = Kind::ShortClose;
        m_pos = p + 2;
        return tok;
    }
    else if (c == '=' || c == '>')
    {
        tok.kind = c == '=' ? Kind::Equals : Kind::Close;
        m_pos = p + 1;
        return tok;
    }
    tok.kind = Kind::Word;
    tok.begin = p;
    tok.end = WordEnd(p);
    m_pos = tok.end;
    return tok;
}

size_t XMLTreeParser::WordEnd(size_t p) const
{
    const wxChar* t = m_text;
    for (;; ++p)
    {
        const wxChar c = t[p];
        if (c == 0 || IsBlank(c) || c == '<' || c == '=' || c == '>' || (c == '/' && t[p + 1] == '>'))
            return p;
    }
}

bool XMLTreeParser::Fail(int code, size_t position)
{
    error = code;
    errorPosition = position;
    return false;
}

void XMLTreeParser::Warn(size_t position)
{
    if (error == eXMLErrorNone)
    {
        error = eXMLErrorMissingEndTag;
        errorPosition = position;
    }
}

bool XMLTreeParser::StoreAttribute(Frame& f, size_t nameBegin, size_t nameEnd, const Token* value)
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
        if (value->kind == Kind::Word && node->declaration && ve > vb && m_text[ve - 1] == '?')
            --ve;
        size_t bad = 0;
        if (!DecodeEntities(m_text + vb, ve - vb, m_scratch, bad))
            return Fail(eXMLErrorUnknownCharacterEntity, vb + bad);
        a.value = arena.CopyText(m_scratch.data(), m_scratch.size());
    }
    node->attributes.Push(arena, a);
    return true;
}

bool XMLTreeParser::StoreText(XMLNodeData* node, size_t begin, size_t end, bool decode)
{
    while (end > begin && IsBlank(m_text[end - 1]))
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
        return Fail(eXMLErrorUnknownCharacterEntity, begin + bad);
    node->AddText(node->arena->CopyText(m_scratch.data(), m_scratch.size()));
    return true;
}

bool XMLTreeParser::EndTagMatches(const XMLNodeData* node, const Token& word) const
{
    const wxChar* name = node->name;
    if (!name)
        return false;
    size_t k = 0;
    const size_t n = word.end - word.begin;
    for (; name[k]; ++k)
        if (k >= n || FoldCase(name[k]) != FoldCase(m_text[word.begin + k]))
            return false;
    if (k == n)
        return true;
    const wxChar c = m_text[word.begin + k];
    return IsBlank(c) || c == '/' || c == '<' || c == '=' || c == '>';
}

XMLNode XMLTreeParser::Parse()
{
    XMLNodeData* top = XMLNodeData::New(new XMLArena, nullptr, false);
    XMLNode topHandle(top);
    Run(top);
    return topHandle;
}

void XMLTreeParser::Run(XMLNodeData* top)
{
    std::vector<Frame> stack;
    stack.push_back({top, false, false, 0, 0});
    const wxChar* t = m_text;

    while (error == eXMLErrorNone || error == eXMLErrorMissingEndTag)
    {
        Frame& f = stack.back();
        if (f.tagMode)
        {
            const Token tok = Next();
            switch (tok.kind)
            {
            case Kind::Word:
                if (f.pending && !StoreAttribute(f, f.pendingBegin, f.pendingEnd, nullptr))
                    return;
                f.pending = true;
                f.pendingBegin = tok.begin;
                f.pendingEnd = tok.end;
                break;
            case Kind::Equals:
            {
                if (!f.pending)
                {
                    Fail(eXMLErrorUnexpectedToken, tok.start);
                    return;
                }
                const Token value = Next();
                if (value.kind != Kind::Word && value.kind != Kind::Quoted)
                {
                    Fail(eXMLErrorUnexpectedToken, value.start);
                    return;
                }
                f.pending = false;
                if (!StoreAttribute(f, f.pendingBegin, f.pendingEnd, &value))
                    return;
                break;
            }
            case Kind::Close:
            case Kind::ShortClose:
                if (f.pending && !StoreAttribute(f, f.pendingBegin, f.pendingEnd, nullptr))
                    return;
                f.pending = false;
                f.tagMode = false;
                if (tok.kind == Kind::ShortClose)
                    stack.pop_back();
                break;
            default:
            {
                Fail(eXMLErrorUnexpectedToken, tok.start);
                return;
            }
            }
            continue;
        }

        // Content mode: a text runs from its first non-blank character to the next markup.
        size_t p = m_pos;
        while (IsBlank(t[p]))
            ++p;
        size_t textBegin = p;
        size_t textEnd = p;
        if (t[p] && t[p] != '<')
        {
            while (t[p] && t[p] != '<')
                ++p;
            textEnd = p;
        }
        m_pos = p;
        const Token tok = Next();
        switch (tok.kind)
        {
        case Kind::End:
            // An element left open at the end of the text is a warning; declarations need no end.
            for (auto it = stack.rbegin(); it != stack.rend(); ++it)
                if (it->node->parent && !it->node->declaration)
                {
                    Warn(tok.start);
                    break;
                }
            return;
        case Kind::TagStart:
        case Kind::DeclarationStart:
        {
            if (!StoreText(f.node, textBegin, textEnd, true))
                return;
            const Token name = Next();
            if (name.kind != Kind::Word)
            {
                Fail(eXMLErrorMissingTagName, name.start);
                return;
            }
            XMLNodeData* child =
                f.node->AddChild(f.node->arena->CopyText(t + name.begin, name.end - name.begin),
                                 tok.kind == Kind::DeclarationStart);
            stack.push_back({child, true, false, 0, 0});
            break;
        }
        case Kind::EndTagStart:
        {
            if (!StoreText(f.node, textBegin, textEnd, true))
                return;
            const Token word = Next();
            if (word.kind != Kind::Word)
            {
                Fail(eXMLErrorMissingEndTagName, word.start);
                return;
            }
            const Token close = Next();
            if (close.kind != Kind::Close)
            {
                Fail(eXMLErrorMissingEndTagName, close.start);
                return;
            }
            if (EndTagMatches(f.node, word))
            {
                stack.pop_back();
                break;
            }
            // The end tag closes this element on behalf of an outer one.
            if (stack.size() == 1)
            {
                Fail(eXMLErrorUnmatchedEndTag, m_pos);
                return;
            }
            Warn(m_pos);
            stack.pop_back();
            for (;;)
            {
                if (stack.size() == 1)
                {
                    Fail(eXMLErrorUnmatchedEndTag, m_pos);
                    return;
                }
                const bool matches = EndTagMatches(stack.back().node, word);
                stack.pop_back();
                if (matches)
                    break;
            }
            break;
        }
        case Kind::Clear:
        {
            if (!StoreText(f.node, textBegin, textEnd, false))
                return;
            const ClearTag* ct = tok.clear;
            const wxChar* found = std::wcsstr(t + m_pos, ct->close);
            if (!found)
            {
                Fail(eXMLErrorUnmatchedEndClearTag, tok.start);
                return;
            }
            const size_t at = size_t(found - t);
            f.node->AddClear(f.node->arena->CopyText(t + m_pos, at - m_pos), ct);
            m_pos = at + ct->closeLength;
            break;
        }
        default:
            // Texts end only at markup, so nothing else can follow one.
            {
                Fail(eXMLErrorUnexpectedToken, tok.start);
                return;
            }
        }
    }
    return;
}

// ---- handles ----

XMLNode::XMLNode(XMLNodeData* data) : m_data(data)
{
    if (m_data)
        ++m_data->references;
}

XMLNode::XMLNode(const XMLNode& other) : XMLNode(other.m_data) {}

XMLNode::XMLNode(XMLNode&& other) noexcept : m_data(other.m_data)
{
    other.m_data = nullptr;
}

XMLNode& XMLNode::operator=(const XMLNode& other)
{
    XMLNode copy(other);
    std::swap(m_data, copy.m_data);
    return *this;
}

XMLNode& XMLNode::operator=(XMLNode&& other) noexcept
{
    std::swap(m_data, other.m_data);
    return *this;
}

XMLNode::~XMLNode()
{
    XMLNodeData::Release(m_data);
}

// ---- parsing ----

namespace
{
void SetResults(XMLResults* results, int code, const wxChar* text, size_t position)
{
    if (!results)
        return;
    results->error = code;
    results->line = 0;
    results->column = 0;
    if (code == eXMLErrorNone)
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
} // namespace

XMLNode XMLNode::ParseString(const wxChar* text, const wxString& tag, XMLResults* results)
{
    if (!text)
    {
        if (results)
            *results = {eXMLErrorNoElements, 0, 0};
        return XMLNode();
    }
    XMLTreeParser parser(text);
    XMLNode top = parser.Parse();
    SetResults(results, parser.error, text, parser.errorPosition);
    if (parser.error != eXMLErrorNone && parser.error != eXMLErrorMissingEndTag)
        return XMLNode();

    XMLNode result = top;
    if (top.m_data->ElementCount() == 1 && top.m_data->children.size == 1)
        result = XMLNode(top.m_data->children[0]);

    if (!tag.empty() && !EqualsNoCase(result.GetName(), tag))
    {
        XMLNode scope = result;
        size_t i = 0;
        for (;;)
        {
            const auto& children = scope.m_data->children;
            if (i >= children.size)
            {
                if (results)
                    *results = {eXMLErrorFirstTagNotFound, 0, 0};
                return XMLNode();
            }
            XMLNodeData* child = children[i];
            if (EqualsNoCase(child->name, tag))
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

XMLNode XMLNode::ParseString(const wxString& text, const wxString& tag, XMLResults* results)
{
    return ParseString(text.wc_str(), tag, results);
}

namespace
{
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

XMLNode XMLNode::ParseFile(const wxString& path, const wxString& tag, XMLResults* results)
{
    if (results)
        *results = {eXMLErrorNone, 0, 0};
    std::FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f)
    {
        if (results)
            results->error = eXMLErrorFileNotFound;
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
            results->error = eXMLErrorFileNotFound;
        return XMLNode();
    }
    if (bytes.empty())
    {
        if (results)
            results->error = eXMLErrorEmpty;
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
                results->error = eXMLErrorCharConversionError;
            return XMLNode();
        }
    }
    else // Windows-1252 up to the first zero byte
        text = DecodeWindows1252(b, static_cast<size_t>(std::find(b, b + n, 0) - b));
    bytes = {};
    return ParseString(text, tag, results);
}

wxString XMLNode::GetErrorText(int code)
{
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

// ---- building ----

XMLNode XMLNode::CreateRoot(const wxString& name)
{
    auto* arena = new XMLArena;
    return XMLNode(XMLNodeData::New(arena, arena->CopyText(name), false));
}

XMLNode XMLNode::AddChild(const wxString& name)
{
    if (!m_data)
        return XMLNode();
    return XMLNode(m_data->AddChild(m_data->arena->CopyText(name), false));
}

void XMLNode::AddAttribute(const wxString& name, const wxString& value)
{
    if (m_data)
        m_data->attributes.Push(*m_data->arena,
                                {m_data->arena->CopyText(name), m_data->arena->CopyText(value)});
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
    const ClearTag* tag = &kClearTags[0];
    for (const ClearTag& ct : kClearTags)
        if (EqualsNoCase(ct.open, openTag))
            tag = &ct;
    m_data->AddClear(m_data->arena->CopyText(value), tag);
}

// ---- reading ----

const wxChar* XMLNode::GetName() const
{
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
    return XMLNode(m_data->children[index]);
}

int XMLNode::GetChildNodeCountByName(const wxString& name) const
{
    if (!m_data)
        return 0;
    int n = 0;
    for (const XMLNodeData* child : m_data->children)
        if (EqualsNoCase(child->name, name))
            ++n;
    return n;
}

XMLNode XMLNode::FindChildNode(const wxString& name, int* position) const
{
    if (!m_data)
        return XMLNode();
    const uint32_t count = m_data->children.size;
    for (uint32_t i = position && *position > 0 ? uint32_t(*position) : 0; i < count; ++i)
    {
        if (EqualsNoCase(m_data->children[i]->name, name))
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
        if (EqualsNoCase(child->name, name) && n-- == 0)
            return XMLNode(child);
    return XMLNode();
}

const wxChar* XMLNode::GetAttribute(const wxString& name) const
{
    if (!m_data)
        return nullptr;
    for (const XMLAttributeData& a : m_data->attributes)
        if (EqualsNoCase(a.name, name))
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
    return XMLClear{c.value, c.tag->open, c.tag->close};
}

int XMLNode::GetElementCount() const
{
    return m_data ? int(m_data->ElementCount()) : 0;
}

// ---- writing ----

namespace
{
struct CountingSink
{
    size_t length = 0;
    void Put(wxChar) { ++length; }
    void Put(const wxChar*, size_t n) { length += n; }
    void Blanks(size_t n) { length += n; }
};

struct BufferSink
{
    wxChar* p;
    void Put(wxChar c) { *p++ = c; }
    void Put(const wxChar* s, size_t n)
    {
        std::memcpy(p, s, n * sizeof(wxChar));
        p += n;
    }
    void Blanks(size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            *p++ = ' ';
    }
};

template <class Sink>
void PutEscaped(Sink& out, const wxChar* s, bool attribute)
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
            // The value is written between double quotes, so its own quotes become references.
            if (!attribute)
                continue;
            entity = L"&#34;";
            break;
        default:
            continue;
        }
        out.Put(run, size_t(s - run));
        out.Put(entity, TextLength(entity));
        run = s + 1;
    }
    out.Put(run, size_t(s - run));
}

struct WriteFrame
{
    const XMLNodeData* node;
    uint32_t next;       // next entry of the node's order
    size_t contentDepth; // depth of its content
    size_t depth;        // depth of its end tag
    bool endTag;
};

// Writes the start of a node; a node whose content follows goes onto the stack.
template <class Sink>
void OpenNode(Sink& out, const XMLNodeData* n, size_t depth, std::vector<WriteFrame>& stack)
{
    const wxChar* name = n->name;
    if (!name)
    {
        stack.push_back({n, 0, depth, depth, false});
        return;
    }
    out.Blanks(depth);
    out.Put('<');
    if (n->declaration)
        out.Put('?');
    out.Put(name, TextLength(name));
    for (const XMLAttributeData& a : n->attributes)
    {
        if (!a.name || !a.name[0])
            continue;
        out.Put(' ');
        out.Put(a.name, TextLength(a.name));
        if (a.value)
        {
            out.Put('=');
            out.Put('"');
            PutEscaped(out, a.value, true);
            out.Put('"');
        }
    }
    if (n->declaration)
    {
        out.Put(L"?>\n", 3);
        stack.push_back({n, 0, depth, depth, false});
        return;
    }
    if (n->order.size == 0)
    {
        out.Put(L"/>\n", 3);
        return;
    }
    out.Put('>');
    if (n->order.size == 1 && n->order[0] % 4 == kOrderText)
    {
        PutEscaped(out, n->texts[0], false);
        out.Put(L"</", 2);
        out.Put(name, TextLength(name));
        out.Put(L">\n", 2);
        return;
    }
    out.Put('\n');
    stack.push_back({n, 0, depth + 1, depth, true});
}

template <class Sink>
void WriteTree(Sink& out, const XMLNodeData* root)
{
    std::vector<WriteFrame> stack;
    OpenNode(out, root, 0, stack);
    while (!stack.empty())
    {
        WriteFrame& f = stack.back();
        const XMLNodeData* n = f.node;
        if (f.next == n->order.size)
        {
            if (f.endTag)
            {
                out.Blanks(f.depth);
                out.Put(L"</", 2);
                out.Put(n->name, TextLength(n->name));
                out.Put(L">\n", 2);
            }
            stack.pop_back();
            continue;
        }
        const uint32_t entry = n->order[f.next++];
        const uint32_t index = entry / 4;
        const size_t depth = f.contentDepth;
        switch (entry % 4)
        {
        case kOrderChild:
            OpenNode(out, n->children[index], depth, stack);
            break;
        case kOrderText:
            out.Blanks(depth);
            PutEscaped(out, n->texts[index], false);
            out.Put('\n');
            break;
        case kOrderClear:
        {
            const XMLClearData& c = n->clears[index];
            out.Blanks(depth);
            out.Put(c.tag->open, c.tag->openLength);
            out.Put(c.value, TextLength(c.value));
            out.Put(c.tag->close, c.tag->closeLength);
            out.Put('\n');
            break;
        }
        }
    }
}
} // namespace

std::unique_ptr<wxChar[]> XMLNode::CreateText() const
{
    if (!m_data)
        return nullptr;
    CountingSink counter;
    WriteTree(counter, m_data);
    std::unique_ptr<wxChar[]> text(new wxChar[counter.length + 1]);
    BufferSink writer{text.get()};
    WriteTree(writer, m_data);
    *writer.p = 0;
    return text;
}

wxString XMLNode::ToString() const
{
    wxString s;
    if (!m_data)
        return s;
    CountingSink counter;
    WriteTree(counter, m_data);
    {
        wxStringBufferLength buffer(s, counter.length);
        BufferSink writer{buffer};
        WriteTree(writer, m_data);
        buffer.SetLength(counter.length);
    }
    return s;
}
