#pragma once
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// Result of a parse: error code and, for the parser's own codes, the position (from line 1, column 1).
struct XMLResults
{
    int error = 0;
    int line = 0;
    int column = 0;
};

// Error codes of XMLResults.
enum XMLError
{
    kXMLErrorNone = 0,
    kXMLErrorMissingEndTag = 1, // a warning: the tree is kept
    kXMLErrorEmpty = 2,
    kXMLErrorFirstNotStartTag = 3,
    kXMLErrorMissingTagName = 4,
    kXMLErrorMissingEndTagName = 5,
    kXMLErrorNoMatchingQuote = 6,
    kXMLErrorUnmatchedEndTag = 7,
    kXMLErrorUnmatchedEndClearTag = 8,
    kXMLErrorUnexpectedToken = 9,
    kXMLErrorInvalidTag = 10,
    kXMLErrorNoElements = 11,
    kXMLErrorFileNotFound = 12,
    kXMLErrorFirstTagNotFound = 13,
    kXMLErrorUnknownCharacterEntity = 14,
    kXMLErrorCharConversionError = 15,
    kXMLErrorCannotOpenWriteFile = 16,
    kXMLErrorCannotWriteFile = 17,
    kXMLErrorBase64DataSizeIsNotMultipleOf4 = 18,
    kXMLErrorBase64DecodeIllegalCharacter = 19,
    kXMLErrorBase64DecodeTruncatedData = 20,
    kXMLErrorBase64DecodeBufferTooSmall = 21,
};

// A clear section as stored in a node: the verbatim content and the tags around it.
struct XMLClear
{
    const wxChar* value = nullptr;
    const wxChar* openTag = nullptr;
    const wxChar* closeTag = nullptr;
};

struct XMLNodeData;

// Handle to a node of a parsed or built XML tree. A default-constructed handle is the empty node;
// every failed lookup returns it. Copies share the node. Texts that are absent come back as null
// pointers; callers treat them as empty texts. Names are compared without regard to case.
// Handles and nodes are not thread-safe: a tree belongs to one thread at a time.
class XMLNode
{
public:
    XMLNode() = default;
    XMLNode(const XMLNode& other);
    XMLNode(XMLNode&& other) noexcept;
    XMLNode& operator=(const XMLNode& other);
    XMLNode& operator=(XMLNode&& other) noexcept;
    ~XMLNode();

    // Parses a zero-terminated text. With a tag name, the element of that name is returned (looked up
    // among the children, entering declarations). Code 1 keeps the tree; other codes give the empty node.
    static XMLNode ParseString(const wxChar* text, const wxString& tag = wxString(),
                               XMLResults* results = nullptr);
    static XMLNode ParseString(const wxString& text, const wxString& tag = wxString(),
                               XMLResults* results = nullptr);
    // Reads a file in UTF-16LE (FF FE), UTF-8 (EF BB BF) or Windows-1252 and parses it.
    static XMLNode ParseFile(const wxString& path, const wxString& tag = wxString(),
                             XMLResults* results = nullptr);
    static wxString GetErrorText(int code);

    static XMLNode CreateRoot(const wxString& name);
    XMLNode AddChild(const wxString& name);
    void AddAttribute(const wxString& name, const wxString& value);
    void AddText(const wxString& text);
    // Adds a clear section; the open tag names one of the known sections (CDATA when it is none of them).
    void AddClear(const wxString& value, const wxString& openTag = wxS("<![CDATA["));

    const wxChar* GetName() const;
    bool IsEmpty() const { return m_data == nullptr; }
    bool IsDeclaration() const;

    int GetChildNodeCount() const;
    XMLNode GetChildNode(int index) const;
    int GetChildNodeCountByName(const wxString& name) const;
    // First child of that name at or after *position; *position then points past it.
    XMLNode FindChildNode(const wxString& name, int* position = nullptr) const;
    XMLNode GetChildNodeByName(const wxString& name, int n = 0) const;

    // Value of the first attribute of that name; null when absent or written without a value.
    const wxChar* GetAttribute(const wxString& name) const;
    int GetAttributeCount() const;
    const wxChar* GetAttributeName(int index) const;
    const wxChar* GetAttributeValue(int index) const;

    int GetTextCount() const;
    const wxChar* GetText(int index = 0) const;
    int GetClearCount() const;
    XMLClear GetClear(int index = 0) const;

    // Attributes + clear sections + texts + child nodes.
    int GetElementCount() const;

    // The node and its subtree as XML text; null for the empty node.
    std::unique_ptr<wxChar[]> CreateText() const;
    wxString ToString() const;
    // The text of ToString handed over in pieces, without the whole text in memory; nothing for
    // the empty node.
    void WriteText(const std::function<void(const wxChar* text, size_t length)>& receiver) const;

    bool operator==(const XMLNode& other) const { return m_data == other.m_data; }
    bool operator!=(const XMLNode& other) const { return m_data != other.m_data; }

private:
    explicit XMLNode(XMLNodeData* data); // takes one reference
    friend struct XMLNodeData;
    friend class XMLParser;

    XMLNodeData* m_data = nullptr;
};
