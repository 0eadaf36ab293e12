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
class XMLParser
{
public:
    // See XMLNode::ParseString and XMLNode::ParseFile.
    static XMLNode ParseString(const wxChar* text, const wxString& tag, XMLResults* results);
    static XMLNode ParseFile(const wxString& path, const wxString& tag, XMLResults* results);

    explicit XMLParser(const wxChar* text) : m_text(text) {}

    // Parses everything into the returned top node (without name).
    XMLNode Parse();

    int GetError() const { return m_error; }
    // Offset in the text where the error was found.
    size_t GetErrorPosition() const { return m_errorPosition; }

private:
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

    Token Next();
    size_t WordEnd(size_t from) const;
    // Reads one step after another until the end of the text or an error.
    void Run(XMLNodeData* top);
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

    const wxChar* m_text;
    size_t m_pos = 0;
    std::wstring m_scratch;
    std::vector<Frame> m_stack;
    int m_error = kXMLErrorNone;
    size_t m_errorPosition = 0;
};
