#pragma once
#include <wx/string.h>

#include <cstdint>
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
    eXMLErrorNone = 0,
    eXMLErrorMissingEndTag = 1, // a warning: the tree is kept
    eXMLErrorEmpty = 2,
    eXMLErrorFirstNotStartTag = 3,
    eXMLErrorMissingTagName = 4,
    eXMLErrorMissingEndTagName = 5,
    eXMLErrorNoMatchingQuote = 6,
    eXMLErrorUnmatchedEndTag = 7,
    eXMLErrorUnmatchedEndClearTag = 8,
    eXMLErrorUnexpectedToken = 9,
    eXMLErrorInvalidTag = 10,
    eXMLErrorNoElements = 11,
    eXMLErrorFileNotFound = 12,
    eXMLErrorFirstTagNotFound = 13,
    eXMLErrorUnknownCharacterEntity = 14,
    eXMLErrorCharConversionError = 15,
    eXMLErrorCannotOpenWriteFile = 16,
    eXMLErrorCannotWriteFile = 17,
    eXMLErrorBase64DataSizeIsNotMultipleOf4 = 18,
    eXMLErrorBase64DecodeIllegalCharacter = 19,
    eXMLErrorBase64DecodeTruncatedData = 20,
    eXMLErrorBase64DecodeBufferTooSmall = 21,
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

    bool operator==(const XMLNode& other) const { return m_data == other.m_data; }
    bool operator!=(const XMLNode& other) const { return m_data != other.m_data; }

private:
    explicit XMLNode(XMLNodeData* data); // takes one reference
    friend struct XMLNodeData;
    friend class XMLTreeParser;

    XMLNodeData* m_data = nullptr;
};
