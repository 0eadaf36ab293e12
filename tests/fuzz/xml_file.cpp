// XML files as the parser reads them: byte-order detection, decoding and parsing. A tree that was
// read is walked, written out, read again and written again: the two texts must be the same. Trees
// that the parser reads this way on purpose are let off:
// - a clear section: a text before one keeps its entities undecoded, so it gains a level of
//   escaping on every round;
// - a declaration without attributes, or with an attribute name or value that ends in "?": its
//   name runs up to the ">", so the "?" of the "?>" that the writer puts after it joins the name
//   when read back, and the reader drops one "?" from the end of an attribute's name or value;
// - an element whose name (read after blanks, as in "< ?x>") starts with "?", "/" or "!", or is
//   "PRE" or "Script": written without the blanks it reads as a declaration, an end tag or a clear
//   section;
// - a text that begins or ends with a blank or a carriage return (from a character reference): the
//   writer leaves them as they are and the reader cuts them;
// - a text that the writer puts last, or right after another text (a declaration has no end tag, so
//   a text after its content, or its content at the end, follows with no markup between): the reader
//   keeps a text only when markup follows it, and joins texts that no markup parts.
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/system/Utf16Text.h"
#include "common.wx/base/system/Windows1252.h"
#include "common/Utf8Text.h"
#include "support/FuzzEnvironment.h"

#include <wx/arrstr.h>

#include <cstring>
#include <vector>

namespace
{
// Touches every name, attribute, text and clear section of the tree; counts the nodes that do not
// survive a round unchanged.
size_t Walk(const XMLNode& root, size_t& unstable)
{
    size_t characters = 0;
    unstable = 0;
    auto length = [](const wxChar* s) { return s ? std::wcslen(s) : 0; };
    std::vector<XMLNode> pending{root};
    while (!pending.empty())
    {
        const XMLNode node = pending.back();
        pending.pop_back();
        characters += length(node.GetName());
        for (int i = 0; i < node.GetAttributeCount(); ++i)
        {
            characters += length(node.GetAttributeName(i)) + length(node.GetAttributeValue(i));
            if (node.GetAttributeName(i))
                characters += length(node.GetAttribute(node.GetAttributeName(i)));
        }
        for (int i = 0; i < node.GetTextCount(); ++i)
        {
            const wxChar* text = node.GetText(i);
            const size_t n = length(text);
            characters += n;
            const auto cut = [](wxChar c) { return c == ' ' || c == '\r'; };
            if (n > 0 && (cut(text[0]) || cut(text[n - 1])))
                ++unstable;
        }
        unstable += static_cast<size_t>(node.GetClearCount());
        if (node.IsDeclaration() && node.GetAttributeCount() == 0)
            ++unstable;
        const auto endsInQuestionMark = [](const wxChar* s)
        { return s && *s && s[std::wcslen(s) - 1] == '?'; };
        for (int i = 0; node.IsDeclaration() && i < node.GetAttributeCount(); ++i)
            if (endsInQuestionMark(node.GetAttributeName(i)) || endsInQuestionMark(node.GetAttributeValue(i)))
                ++unstable;
        if (const wxChar* name = node.GetName())
        {
            const wxString text(name);
            if (text.StartsWith(wxS("?")) || text.StartsWith(wxS("/")) || text.StartsWith(wxS("!")) ||
                text.CmpNoCase(wxS("PRE")) == 0 || text.CmpNoCase(wxS("Script")) == 0)
                ++unstable;
        }
        for (int i = 0; i < node.GetClearCount(); ++i)
        {
            const XMLClear clear = node.GetClear(i);
            characters += length(clear.value) + length(clear.openTag) + length(clear.closeTag);
        }
        for (int i = 0; i < node.GetChildNodeCount(); ++i)
            pending.push_back(node.GetChildNode(i));
        if (node.GetName())
            characters += node.GetChildNodeCountByName(node.GetName());
    }
    return characters;
}

// The writer puts every text on a line of its own, with "<" escaped: a tree is written with a text
// last, or with two texts in a row, when a line that is a text ends the written tree or follows one.
bool HasLooseText(const wxString& written)
{
    bool previousIsText = false;
    bool isText = false;
    for (const wxString& line : wxSplit(written.Strip(wxString::trailing), '\n', '\0'))
    {
        const wxString content = line.Strip(wxString::leading);
        isText = !content.empty() && !content.StartsWith(wxS("<"));
        if (isText && previousIsText)
            return true;
        previousIsText = isText;
    }
    return isText;
}

void Fail(const char* what, const wxString& first, const wxString& second)
{
    fuzzsupport::Fail(wxString(what) + wxS("\n--- first\n") + first + wxS("\n--- second\n") + second);
}

// The file's text decoded whole, by the rules of the file reader: UTF-16LE with or without its
// mark, UTF-8 after its mark (strict, up to a zero byte), else Windows-1252 up to a zero byte.
// False for UTF-8 that does not decode.
bool DecodeWhole(const uint8_t* b, size_t n, wxString& text)
{
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        text = qzx::FromUtf16LE(b + 2, n - 2);
    else if (n >= 2 && n % 2 == 0 && b[0] != 0 && b[1] == 0)
        text = qzx::FromUtf16LE(b, n);
    else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    {
        for (size_t i = 3; i < n && b[i];)
        {
            uint32_t c = 0;
            if (!DecodeUtf8CodePoint(b, n, i, c))
                return false;
            text += wxUniChar(c);
        }
    }
    else
    {
        size_t end = 0;
        while (end < n && b[end])
            ++end;
        text = DecodeWindows1252(b, end);
    }
    return true;
}

// The file reader parses the bytes in their own encoding: it must give what parsing the decoded
// text gives, results and positions included.
void CheckAgainstTheDecodedText(const uint8_t* data, size_t size, const XMLResults& results,
                                const XMLNode& root)
{
    if (size == 0)
        return;
    wxString text;
    if (!DecodeWhole(data, size, text))
    {
        if (results.error != kXMLErrorCharConversionError)
            Fail("invalid UTF-8 read without a conversion error", wxString::Format("%d", results.error), "");
        return;
    }
    XMLResults wide;
    const XMLNode decoded = XMLNode::ParseString(text, wxString(), &wide);
    if (wide.error != results.error || wide.line != results.line || wide.column != results.column)
        Fail("the file's results differ from the decoded text's",
             wxString::Format("%d %d:%d", results.error, results.line, results.column),
             wxString::Format("%d %d:%d", wide.error, wide.line, wide.column));
    if (decoded.ToString() != root.ToString())
        Fail("the file's tree differs from the decoded text's", root.ToString(), decoded.ToString());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XMLResults results;
    const XMLNode root = fuzzsupport::ParseScratchFile("input.xml", data, size, wxString(), &results);
    CheckAgainstTheDecodedText(data, size, results, root);
    if (root.IsEmpty())
        return 0;
    size_t unstable = 0;
    Walk(root, unstable);

    const wxString text = root.ToString();
    const std::unique_ptr<wxChar[]> created = root.CreateText();
    if (text != wxString(created.get()))
        Fail("ToString and CreateText differ", text, created.get());

    // Looking up the first element by name finds an element of that name.
    if (root.GetChildNodeCount() > 0 && root.GetChildNode(0).GetName())
    {
        const wxString tag = root.GetChildNode(0).GetName();
        const XMLNode found = XMLNode::ParseString(text, tag);
        if (!found.IsEmpty() && wxString(found.GetName()).CmpNoCase(tag) != 0)
            Fail("tag lookup found another element", tag, found.GetName());
    }

    XMLResults again;
    const XMLNode copy = XMLNode::ParseString(text, wxString(), &again);
    if (copy.IsEmpty() || unstable > 0 || HasLooseText(text))
        return 0;
    const wxString second = copy.ToString();
    if (second != text)
        Fail("a written tree reads back differently", text, second);
    return 0;
}
