/*
 * Turns zero-terminated text in one of several encodings into an XMLNodeData tree in a single
 * forward pass and hands back the node chosen by tag. The public entry points pick an encoding and
 * meet in ParseUnits, which runs a Reader, translates its error offset into line and column, then
 * searches the tree. The Reader keeps open elements on an explicit stack instead of recursing, and
 * the top frame decides whether attributes or content come next. Its steps share m_pos, so tokens
 * must be consumed in text order. A missing end tag still yields a tree; other errors yield an
 * empty node.
 */
#include "common.wx/base/formats/XMLParser.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/system/Utf16Text.h"
#include "common.wx/base/formats/XMLCharacters.h"
#include "common.wx/base/formats/XMLNodeData.h"
#include "common/Utf8Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

// Works on offsets into m_text and copies characters when a node keeps them, so the text must stay
// in place until Run has returned and the error position has been used. One Reader serves one
// tree, because m_shared holds pointers into that tree's arena.
template <class Encoding>
class XMLParser::Reader
{
public:
    using Unit = typename Encoding::Unit;

    explicit Reader(const Unit* text) : m_text(text) {}

    // Parses everything into top (the node without name).
    void Run(XMLNodeData* top);

    int GetError() const { return m_error; }
    // Offset in units where the error was found.
    size_t GetErrorPosition() const { return m_errorPosition; }

private:
    // For example, <a b='c'/> is read as kTagStart, kWord (a), kWord (b), kEquals, kQuoted (c),
    // kShortClose.
    enum class Kind
    {
        kEnd,
        kClear,
        kQuoted,
        kTagStart,
        kEndTagStart,
        kDeclarationStart,
        kShortClose,
        kEquals,
        kClose,
        kWord,
    };

    struct Token
    {
        Kind kind;
        size_t start; // where the token begins
        size_t begin; // content of a word or a quoted token: [begin, end)
        size_t end;
        const XMLClearTag* clear;
    };

    // An element being read: inside its start tag (tagMode) or in its content.
    struct Frame
    {
        XMLNodeData* node;
        bool tagMode;
        bool pending; // an attribute name waits for its "=" and value
        size_t pendingBegin;
        size_t pendingEnd;
    };

    // The text before the next markup, [begin, end).
    struct TextRange
    {
        size_t begin;
        size_t end;
    };

    // A short text copied before: names and many attribute values repeat throughout a tree, which
    // then keeps one copy of each.
    struct SharedText
    {
        // The offsets locate an earlier occurrence in m_text, so a later text is compared unit by
        // unit without decoding. A null copy marks an unused slot; without that test an empty text
        // would match a slot that was never filled.
        size_t begin = 0;
        size_t length = 0;
        const wxChar* copy = nullptr;
    };
    static constexpr size_t kSharedTexts = 256;
    static constexpr size_t kLongestSharedText = 32;

    Token Next();
    size_t WordEnd(size_t from) const;
    // The character at p folded for a case-blind compare; p moves past it.
    wxChar FoldedAt(size_t& p) const { return XMLCharacters::FoldCase(Encoding::Next(m_text, p)); }
    const XMLClearTag* ClearTagAt(size_t p, size_t& end) const;
    // One token inside a start tag: an attribute name, "=" and its value, or the tag's end.
    bool ReadInTag(Frame& frame);
    // The text up to the next markup, then the markup itself.
    bool ReadContent();
    // The end of the text: an element left open is a warning.
    void ReadEnd(const Token& end);
    bool OpenElement(const Token& start, TextRange text);
    bool CloseElement(TextRange text);
    // An end tag that matches an outer element closes every element inside it.
    bool CloseOuterElements(const Token& word);
    bool ReadClearSection(const Token& open, TextRange text);

    bool Fail(int code, size_t position);
    void Warn(size_t position);
    bool StoreAttribute(Frame& f, size_t nameBegin, size_t nameEnd, const Token* value);
    bool StoreText(XMLNodeData* node, size_t begin, size_t end, bool decode);
    bool EndTagMatches(const XMLNodeData* node, const Token& word) const;
    // Decodes the entities of [begin, end) into m_scratch. On an unknown entity returns false and
    // the position of its "&".
    bool DecodeEntities(size_t begin, size_t end, size_t& badPosition);
    // The characters of [begin, end) as a zero-terminated text in the tree's arena.
    const wxChar* Copy(XMLArena& arena, size_t begin, size_t end) const;
    // As Copy, but a short text seen before is handed out again.
    const wxChar* CopyShared(XMLArena& arena, size_t begin, size_t end);

    const Unit* m_text;
    size_t m_pos = 0;
    std::wstring m_scratch;
    std::vector<Frame> m_stack;
    // Holds no error, the missing end tag warning that lets Run go on, or the error that stopped
    // it.
    int m_error = kXMLErrorNone;
    size_t m_errorPosition = 0;
    SharedText m_shared[kSharedTexts];
};

namespace
{
void SetResults(XMLResults* results, int code, int line, int column)
{
    if (!results)
        return;
    results->error = code;
    results->line = code == kXMLErrorNone ? 0 : line;
    results->column = code == kXMLErrorNone ? 0 : column;
}

// Line and column (from 1) of the character at a unit position.
template <class Encoding>
void CountPosition(const typename Encoding::Unit* text, size_t position, int& line, int& column)
{
    line = 1;
    column = 1;
    for (size_t i = 0; i < position && text[i];)
    {
        if (Encoding::Next(text, i) == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
}

// Valid UTF-8 up to the first zero byte.
bool IsValidUtf8(const unsigned char* b, size_t n)
{
    size_t i = 0;
    uint32_t c;
    while (i < n && b[i])
    {
        if (b[i] < 0x80)
            ++i;
        else if (!DecodeUtf8CodePoint(b, n, i, c))
            return false;
    }
    return true;
}

// The bytes of a whole file, followed by four zero bytes (a zero unit of any width).
struct FileBytes
{
    static constexpr size_t kZeros = 4;
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;

    // False when the file cannot be read.
    bool Read(const wxString& path)
    {
        std::FILE* f = std::fopen(path.fn_str(), "rb");
        if (!f)
            return false;
        struct stat info;
        size_t capacity = 65536;
        // The extra byte makes the first read come up short, which ends the loop: a 100-byte file
        // gets capacity 101, and fread returns 100. Without it a full buffer would force a second,
        // larger allocation just to find the end.
        if (fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
            capacity = size_t(info.st_size) + 1; // one read for a regular file
        data = std::make_unique_for_overwrite<unsigned char[]>(capacity + kZeros);
        size = 0;
        for (;;)
        {
            const size_t room = capacity - size;
            const size_t got = std::fread(data.get() + size, 1, room, f);
            size += got;
            // fread returns less than asked for only at the end of the file or on an error; ferror
            // tells the two apart below.
            if (got < room)
                break;
            capacity *= 2; // not a regular file, or one that grew
            auto bigger = std::make_unique_for_overwrite<unsigned char[]>(capacity + kZeros);
            std::memcpy(bigger.get(), data.get(), size);
            data = std::move(bigger);
        }
        const bool readError = std::ferror(f) != 0;
        std::fclose(f);
        // The buffer was allocated without being cleared, so the terminator has to be written
        // here. It fits even when the buffer is full, because each allocation adds kZeros to the
        // capacity.
        std::memset(data.get() + size, 0, kZeros);
        return !readError;
    }
};
} // namespace

XMLNode XMLParser::ParseString(const wxChar* text, const wxString& tag, XMLResults* results)
{
    if (!text)
    {
        if (results)
            *results = {kXMLErrorNoElements, 0, 0};
        return XMLNode();
    }
    return ParseUnits<XMLCharacters::WideText>(text, 0, tag, results);
}

XMLNode XMLParser::ParseUtf16(const char16_t* text, const wxString& tag, XMLResults* results)
{
    if (!text)
    {
        if (results)
            *results = {kXMLErrorNoElements, 0, 0};
        return XMLNode();
    }
    return ParseUnits<XMLCharacters::Utf16Text>(text, 0, tag, results);
}

// All encodings meet here. The order matters: the tree is read first, then the error is located
// while the text is still at hand, and the tag is looked up last, so a failed lookup replaces a
// missing end tag warning in results.
template <class Encoding>
XMLNode XMLParser::ParseUnits(const typename Encoding::Unit* text, size_t hint, const wxString& tag,
                              XMLResults* results)
{
    auto* arena = new XMLArena;
    arena->ExpectAbout(hint);
    XMLNodeData* topData = XMLNodeData::New(arena, nullptr, false);
    XMLNode top = Handle(topData);
    Reader<Encoding> reader(text);
    reader.Run(topData);
    const int error = reader.GetError();
    int line = 0;
    int column = 0;
    if (error != kXMLErrorNone)
        CountPosition<Encoding>(text, reader.GetErrorPosition(), line, column);
    SetResults(results, error, line, column);
    // A tree with elements left open is still returned, with the warning in results. For other
    // errors the part read so far is not handed out.
    if (error != kXMLErrorNone && error != kXMLErrorMissingEndTag)
        return XMLNode();

    // A lone root element is returned itself: <a/> gives the node a, while <a/><b/> gives the
    // nameless node that holds both.
    XMLNode result = top;
    if (topData->ElementCount() == 1 && topData->children.size == 1)
        result = Handle(topData->children[0]);

    // The result itself may already carry the tag; otherwise its direct children are searched,
    // ignoring case. Ordinary children are not searched further down.
    if (!tag.empty() && !XMLCharacters::EqualsNoCase(result.GetName(), tag))
    {
        XMLNode scope = result;
        size_t i = 0;
        for (;;)
        {
            const auto& children = Data(scope)->children;
            if (i >= children.size)
            {
                if (results)
                    *results = {kXMLErrorFirstTagNotFound, 0, 0};
                return XMLNode();
            }
            XMLNodeData* child = children[i];
            if (XMLCharacters::EqualsNoCase(child->name, tag))
                return Handle(child);
            // A declaration stays open, so the elements after it become its children. For
            // <?xml?><a/> the node a lies below xml, so the search moves into the declaration and
            // starts again at its first child. It does not come back to the declaration's later
            // siblings.
            if (child->declaration)
            {
                scope = Handle(child);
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
    // Cleared first, so the early returns below need to set the error code alone and leave line
    // and column at 0.
    if (results)
        *results = {kXMLErrorNone, 0, 0};
    FileBytes bytes;
    if (!bytes.Read(path))
    {
        if (results)
            results->error = kXMLErrorFileNotFound;
        return XMLNode();
    }
    const size_t n = bytes.size;
    if (n == 0)
    {
        if (results)
            results->error = kXMLErrorEmpty;
        return XMLNode();
    }

    // The bytes are followed by zero units.
    const unsigned char* b = bytes.data.get();
    // A parsed tree takes a few times the size of its text.
    const size_t hint = n * 3 * sizeof(wxChar);
    // Without a mark, an even size and a first unit with a zero high byte count as UTF-16LE, as in
    // the bytes 3C 00 for "<". This must be tested before the byte encodings, which would stop at
    // that zero byte.
    if (HasUtf16Bom(b, n) || (n >= 2 && n % 2 == 0 && b[0] != 0 && b[1] == 0))
    {
        const size_t skip = HasUtf16Bom(b, n) ? 2 : 0; // UTF-16LE with or without its mark
        const wxString text = qzx::FromUtf16LE(b + skip, n - skip);
        // The converted text no longer needs the raw bytes, so they are released before the tree
        // takes its own memory.
        bytes = {};
        return ParseUnits<XMLCharacters::WideText>(text.wc_str(), hint, tag, results);
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    {
        // The whole text is checked up front, so a bad sequence is reported as a conversion error
        // without a line or column, and no tree is started.
        if (!IsValidUtf8(b + 3, n - 3))
        {
            if (results)
                results->error = kXMLErrorCharConversionError;
            return XMLNode();
        }
        return ParseUnits<XMLCharacters::Utf8Text>(b + 3, hint, tag, results);
    }
    // Windows-1252 up to the first zero byte
    return ParseUnits<XMLCharacters::Windows1252Text>(b, hint, tag, results);
}

// Tries the table in order and takes the first entry whose opening tag matches, ignoring case. The
// caller has already seen "<" at p, so the comparison starts with the second character of both
// sides. q moves in units and k in characters of the table entry; on a match, end is the offset
// just past the opening tag.
template <class Encoding>
const XMLClearTag* XMLParser::Reader<Encoding>::ClearTagAt(size_t p, size_t& end) const
{
    for (const XMLClearTag& ct : kXMLClearTags)
    {
        size_t q = p + 1;
        size_t k = 1;
        while (k < ct.openLength && m_text[q] && FoldedAt(q) == XMLCharacters::FoldCase(ct.open[k]))
            ++k;
        if (k == ct.openLength)
        {
            end = q;
            return &ct;
        }
    }
    return nullptr;
}

// Skips blanks, reads one token and leaves m_pos behind it. At the end of the text m_pos stays on
// the zero unit, so further calls give kEnd again.
template <class Encoding>
typename XMLParser::Reader<Encoding>::Token XMLParser::Reader<Encoding>::Next()
{
    const Unit* t = m_text;
    size_t p = m_pos;
    while (XMLCharacters::IsBlank(t[p]))
        ++p;
    Token tok{Kind::kEnd, p, p, p, nullptr};
    const Unit c = t[p];
    if (c == 0)
    {
        m_pos = p;
        return tok;
    }
    if (c == '<')
    {
        size_t end = 0;
        // Tested before the other markup, because a clear tag also begins with "<" and would
        // otherwise be taken for a start tag.
        if (const XMLClearTag* ct = ClearTagAt(p, end))
        {
            tok.kind = Kind::kClear;
            tok.clear = ct;
            m_pos = end;
            return tok;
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
        // Stopping at "<" keeps a stray quote from swallowing the tags that follow. With "abc<b>
        // the search ends at "<", and the quote becomes the first character of the word "abc.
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
    // The word holds at least one unit, because the characters that end a word at once were
    // handled above. That guarantees progress.
    tok.kind = Kind::kWord;
    tok.begin = p;
    tok.end = WordEnd(p);
    m_pos = tok.end;
    return tok;
}

// A slash ends a word only in front of ">", so unquoted paths stay whole: in <a b=/x/y/> the value
// is /x/y and the rest is the short close. Quotes inside a word do not end it.
template <class Encoding>
size_t XMLParser::Reader<Encoding>::WordEnd(size_t p) const
{
    const Unit* t = m_text;
    for (;; ++p)
    {
        const Unit c = t[p];
        if (c == 0 || XMLCharacters::IsBlank(c) || c == '<' || c == '=' || c == '>' ||
            (c == '/' && t[p + 1] == '>'))
            return p;
    }
}

// Replaces an earlier warning, since this error ends the parse. The constant false lets callers
// write "return Fail(...)".
template <class Encoding>
bool XMLParser::Reader<Encoding>::Fail(int code, size_t position)
{
    m_error = code;
    m_errorPosition = position;
    return false;
}

// Keeps the position of the first warning and never covers a real error.
template <class Encoding>
void XMLParser::Reader<Encoding>::Warn(size_t position)
{
    if (m_error == kXMLErrorNone)
    {
        m_error = kXMLErrorMissingEndTag;
        m_errorPosition = position;
    }
}

template <class Encoding>
const wxChar* XMLParser::Reader<Encoding>::Copy(XMLArena& arena, size_t begin, size_t end) const
{
    const size_t n = end - begin;
    // Each decoded character uses at least one unit, so n + 1 characters are enough for any
    // encoding. Multi-unit characters leave some of it unused: a two-unit surrogate pair becomes
    // one wxChar.
    auto* t = static_cast<wxChar*>(arena.Allocate((n + 1) * sizeof(wxChar)));
    size_t count = 0;
    if constexpr (std::is_same_v<Unit, wxChar>)
    {
        if (n)
            std::wmemcpy(t, m_text + begin, n);
        count = n;
    }
    else
    {
        for (size_t i = begin; i < end;)
        {
            // Runs of one-unit characters are widened without decoding.
            if constexpr (std::is_same_v<Unit, char16_t>)
                for (; i < end && (m_text[i] < 0xD800 || m_text[i] > 0xDFFF); ++i)
                    t[count++] = wxChar(m_text[i]);
            if (i < end)
                t[count++] = Encoding::Next(m_text, i);
        }
    }
    t[count] = 0;
    return t;
}

// m_shared is a small cache with one slot per hash value: a different text that lands on the same
// slot replaces the entry. Nodes that use the replaced copy are unaffected, because it stays in
// the arena. Callers get a pointer that other nodes may share, so the text must not be changed
// through one of them.
template <class Encoding>
const wxChar* XMLParser::Reader<Encoding>::CopyShared(XMLArena& arena, size_t begin, size_t end)
{
    const size_t n = end - begin;
    if (n > kLongestSharedText)
        return Copy(arena, begin, end);
    uint32_t hash = 2166136261u;
    for (size_t i = begin; i < end; ++i)
        hash = (hash ^ uint32_t(m_text[i])) * 16777619u;
    SharedText& slot = m_shared[(hash ^ (hash >> 16)) % kSharedTexts];
    // The hash only picks the slot; length and units are compared in full, so two texts with equal
    // hashes are never mixed up.
    if (slot.copy && slot.length == n && std::equal(m_text + begin, m_text + end, m_text + slot.begin))
        return slot.copy;
    slot = {begin, n, Copy(arena, begin, end)};
    return slot.copy;
}

// The result stays in m_scratch until the next call, so the caller has to copy it into the arena
// first. Both numeric references and the named ones in kEntities are replaced.
template <class Encoding>
bool XMLParser::Reader<Encoding>::DecodeEntities(size_t begin, size_t end, size_t& badPosition)
{
    const Unit* s = m_text;
    m_scratch.clear();
    m_scratch.reserve(end - begin);
    size_t i = begin;
    while (i < end && s[i])
    {
        if (s[i] != '&')
        {
            m_scratch.push_back(Encoding::Next(s, i));
            continue;
        }
        // Set before the reference is examined, so each failing return below reports the right
        // "&".
        badPosition = i;
        if (i + 1 < end && s[i + 1] == '#')
        {
            size_t j = i + 2;
            const bool hex = j < end && (s[j] == 'x' || s[j] == 'X');
            if (hex)
                ++j;
            uint32_t value = 0;
            size_t digits = 0;
            for (; j < end; ++j, ++digits)
            {
                const Unit d = s[j];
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
                // Checked after each digit, so value cannot overflow however long the number is.
                // For &#x41; it goes from 4 to 4 * 16 + 1 = 65, which is "A".
                if (value > 0x10FFFF)
                    return false;
            }
            // A reference must name a real character: no zero, no surrogate half.
            if (digits == 0 || j >= end || s[j] != ';' || value == 0 || (value >= 0xD800 && value <= 0xDFFF))
                return false;
            m_scratch.push_back(wxChar(value));
            i = j + 1;
            continue;
        }
        // The lengths include "&" and ";". The text is folded before the comparison and these
        // names are not, so an entry has to be written in folded form. &AMP; is accepted like
        // &amp;.
        static const struct
        {
            const wxChar* name;
            size_t length;
            wxChar character;
        } kEntities[] = {{L"&amp;", 5, '&'}, {L"&lt;", 4, '<'}, {L"&gt;", 4, '>'}};
        bool found = false;
        for (const auto& e : kEntities)
        {
            size_t q = i + 1;
            size_t k = 1;
            while (k < e.length && q < end && FoldedAt(q) == e.name[k])
                ++k;
            if (k == e.length)
            {
                m_scratch.push_back(e.character);
                i = q;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// A null value stores a name without "=", which differs from an empty value. Attributes are
// appended without looking for the same name, so duplicates are kept in text order.
template <class Encoding>
bool XMLParser::Reader<Encoding>::StoreAttribute(Frame& f, size_t nameBegin, size_t nameEnd,
                                                 const Token* value)
{
    XMLNodeData* node = f.node;
    // In a declaration the "?" of "?>" belongs to no name or value.
    if (node->declaration && nameEnd > nameBegin && m_text[nameEnd - 1] == '?')
        --nameEnd;
    // The "?" of "?>" arrives as a word of its own after a quoted value, as in <?xml
    // version="1.0"?>. It has no name left here and is dropped.
    if (nameEnd == nameBegin)
        return true;
    XMLArena& arena = *node->arena;
    XMLAttributeData a{CopyShared(arena, nameBegin, nameEnd), nullptr};
    if (value)
    {
        size_t vb = value->begin;
        size_t ve = value->end;
        // An unquoted value takes the "?" with it: <?x a=1?> gives the word 1?, stored as 1. In a
        // quoted value a "?" is content and stays.
        if (value->kind == Kind::kWord && node->declaration && ve > vb && m_text[ve - 1] == '?')
            --ve;
        // Values without "&" skip decoding and can be shared. Decoded ones get their own copy,
        // since the cache compares undecoded units.
        if (std::find(m_text + vb, m_text + ve, Unit('&')) == m_text + ve)
            a.value = CopyShared(arena, vb, ve);
        else
        {
            size_t bad = 0;
            if (!DecodeEntities(vb, ve, bad))
                return Fail(kXMLErrorUnknownCharacterEntity, bad);
            a.value = arena.CopyText(m_scratch.data(), m_scratch.size());
        }
    }
    node->attributes.Push(arena, a);
    return true;
}

// ReadContent has skipped the leading blanks, and the trailing ones are cut here, so blank text
// between tags adds nothing to the node. decode is false for text in front of a clear section,
// which keeps its references as written.
template <class Encoding>
bool XMLParser::Reader<Encoding>::StoreText(XMLNodeData* node, size_t begin, size_t end, bool decode)
{
    while (end > begin && XMLCharacters::IsBlank(m_text[end - 1]))
        --end;
    if (end == begin)
        return true;
    if (!decode || std::find(m_text + begin, m_text + end, Unit('&')) == m_text + end)
    {
        node->AddText(Copy(*node->arena, begin, end));
        return true;
    }
    size_t bad = 0;
    if (!DecodeEntities(begin, end, bad))
        return Fail(kXMLErrorUnknownCharacterEntity, bad);
    node->AddText(node->arena->CopyText(m_scratch.data(), m_scratch.size()));
    return true;
}

// Compares ignoring case, so </A> closes <a>. The node without name matches nothing, which keeps
// it on the stack.
template <class Encoding>
bool XMLParser::Reader<Encoding>::EndTagMatches(const XMLNodeData* node, const Token& word) const
{
    const wxChar* name = node->name;
    if (!name)
        return false;
    size_t p = word.begin;
    for (size_t k = 0; name[k]; ++k)
        if (p >= word.end || XMLCharacters::FoldCase(name[k]) != FoldedAt(p))
            return false;
    if (p == word.end)
        return true;
    // The name is used up but the word goes on. A slash may follow it, so </a/b> closes a, while
    // </ab> does not.
    const Unit c = m_text[p];
    return XMLCharacters::IsBlank(c) || c == '/' || c == '<' || c == '=' || c == '>';
}

template <class Encoding>
void XMLParser::Reader<Encoding>::Run(XMLNodeData* top)
{
    // The bottom frame is never popped, so m_stack.back() is valid throughout the loop.
    m_stack.assign(1, Frame{top, false, false, 0, 0});
    while (m_error == kXMLErrorNone || m_error == kXMLErrorMissingEndTag)
    {
        // Fetched anew in each round, because opening an element can move the frames in memory.
        Frame& frame = m_stack.back();
        if (!(frame.tagMode ? ReadInTag(frame) : ReadContent()))
            return;
    }
}

// A name is held back as pending until the next token shows whether it has a value. In <a b c=1>
// the word c causes b to be stored without a value, and "=" then gives 1 to c. Text that ends
// inside a start tag is an error here, not the warning that ReadEnd gives.
template <class Encoding>
bool XMLParser::Reader<Encoding>::ReadInTag(Frame& f)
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
        // A short close ends the element at once. The pop destroys the frame f refers to, so f
        // must not be used after it.
        if (tok.kind == Kind::kShortClose)
            m_stack.pop_back();
        return true;
    default:
        return Fail(kXMLErrorUnexpectedToken, tok.start);
    }
}

template <class Encoding>
bool XMLParser::Reader<Encoding>::ReadContent()
{
    // A text runs from its first non-blank character to the next markup.
    const Unit* t = m_text;
    size_t p = m_pos;
    while (XMLCharacters::IsBlank(t[p]))
        ++p;
    // Offsets alone are kept for now, because the markup that follows decides whether the text is
    // decoded.
    TextRange text{p, p};
    if (t[p] && t[p] != '<')
    {
        while (t[p] && t[p] != '<')
            ++p;
        text.end = p;
    }
    // Puts the markup at m_pos, so Next can return only a token that begins with "<" or the end.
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

template <class Encoding>
void XMLParser::Reader<Encoding>::ReadEnd(const Token& end)
{
    // Declarations need no end.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (it->node->parent && !it->node->declaration)
        {
            Warn(end.start);
            return;
        }
}

template <class Encoding>
bool XMLParser::Reader<Encoding>::OpenElement(const Token& start, TextRange text)
{
    XMLNodeData* parent = m_stack.back().node;
    // The text in front of the tag must be stored before the child is added, so the node records
    // them in text order.
    if (!StoreText(parent, text.begin, text.end, true))
        return false;
    const Token name = Next();
    if (name.kind != Kind::kWord)
        return Fail(kXMLErrorMissingTagName, name.start);
    XMLNodeData* child = parent->AddChild(CopyShared(*parent->arena, name.begin, name.end),
                                          start.kind == Kind::kDeclarationStart);
    // The new frame starts in tag mode, so Run reads the attributes next. References to frames
    // taken before this line may no longer be valid.
    m_stack.push_back({child, true, false, 0, 0});
    return true;
}

// The whole end tag is read before names are compared, so m_pos already lies behind ">" when
// elements are closed.
template <class Encoding>
bool XMLParser::Reader<Encoding>::CloseElement(TextRange text)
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

// The innermost element was compared by the caller and is closed untested. For <a><b></a> the
// stack holds top, a and b: b is popped with a warning, then a matches and is popped. If no open
// element matches, as with </x>, the loop reaches the bottom frame and the parse fails.
template <class Encoding>
bool XMLParser::Reader<Encoding>::CloseOuterElements(const Token& word)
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

// Content is kept exactly as written, with its blanks and "&". The first closing tag ends the
// section, so sections do not nest.
template <class Encoding>
bool XMLParser::Reader<Encoding>::ReadClearSection(const Token& open, TextRange text)
{
    XMLNodeData* node = m_stack.back().node;
    if (!StoreText(node, text.begin, text.end, false))
        return false;
    // The closing tag is plain ASCII and compared as it stands.
    const XMLClearTag* ct = open.clear;
    size_t at = m_pos;
    for (;; ++at)
    {
        if (!m_text[at])
            return Fail(kXMLErrorUnmatchedEndClearTag, open.start);
        // A zero unit differs from the closing tag's characters and ends the comparison, so it
        // does not read past the end of the text.
        size_t k = 0;
        while (k < ct->closeLength && m_text[at + k] == Unit(ct->close[k]))
            ++k;
        if (k == ct->closeLength)
            break;
    }
    node->AddClear(Copy(*node->arena, m_pos, at), ct);
    m_pos = at + ct->closeLength;
    return true;
}
