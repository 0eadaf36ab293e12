/*
 * Writes a node tree as indented XML text. WriteTree walks the tree with its own stack and sends
 * the output to a sink, so one routine serves for measuring, filling a buffer and passing on
 * pieces. CreateText and ToString run it twice, first to count and then to fill, so the tree must
 * not change in between. WritePieces makes a single pass.
 */
#include "common.wx/base/formats/XMLWriter.h"

#include "common.wx/base/formats/XMLCharacters.h"
#include "common.wx/base/formats/XMLEscapedText.h"
#include "common.wx/base/formats/XMLChunkSink.h"
#include "common.wx/base/formats/XMLNodeData.h"

#include <cstring>
#include <vector>

namespace
{
struct CountingSink
{
    size_t length = 0;
    void Put(wxChar) { ++length; }
    void Put(const wxChar*, size_t n) { length += n; }
    void Blanks(size_t n) { length += n; }
};

// Does not check for room: it relies on CountingSink having counted the same calls before.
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
    // A node without name writes no tags, and its content stays at the same depth.
    if (!name)
    {
        stack.push_back({n, 0, depth, depth, false});
        return;
    }
    out.Blanks(depth);
    out.Put('<');
    if (n->declaration)
        out.Put('?');
    out.Put(name, XMLCharacters::Length(name));
    for (const XMLAttributeData& a : n->attributes)
    {
        if (!a.name || !a.name[0])
            continue;
        out.Put(' ');
        out.Put(a.name, XMLCharacters::Length(a.name));
        if (a.value)
        {
            out.Put('=');
            out.Put('"');
            PutXMLEscaped(out, a.value, true);
            out.Put('"');
        }
    }
    if (n->declaration)
    {
        out.Put(L"?>\n", 3);
        // Content of a declaration is written after it, not indented and without an end tag, so
        // <?xml?> and the root element start in the same column.
        stack.push_back({n, 0, depth, depth, false});
        return;
    }
    if (n->order.size == 0)
    {
        out.Put(L"/>\n", 3);
        return;
    }
    out.Put('>');
    // An order entry is index * kOrderKinds + kind. A single text stays on the line of its tags,
    // as in <a>x</a>, instead of getting its own line.
    if (n->order.size == 1 && n->order[0] % XMLNodeData::kOrderKinds == XMLNodeData::kOrderText)
    {
        PutXMLEscaped(out, n->texts[0], false);
        out.Put(L"</", 2);
        out.Put(name, XMLCharacters::Length(name));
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
                out.Put(n->name, XMLCharacters::Length(n->name));
                out.Put(L">\n", 2);
            }
            stack.pop_back();
            continue;
        }
        const uint32_t entry = n->order[f.next++];
        const uint32_t index = entry / XMLNodeData::kOrderKinds;
        // Copied out of the frame first, because OpenNode can push onto the stack and move the
        // frame f refers to.
        const size_t depth = f.contentDepth;
        switch (entry % XMLNodeData::kOrderKinds)
        {
        case XMLNodeData::kOrderChild:
            OpenNode(out, n->children[index], depth, stack);
            break;
        case XMLNodeData::kOrderText:
            out.Blanks(depth);
            PutXMLEscaped(out, n->texts[index], false);
            out.Put('\n');
            break;
        case XMLNodeData::kOrderClear:
        {
            const XMLClearData& c = n->clears[index];
            out.Blanks(depth);
            out.Put(c.tag->open, c.tag->openLength);
            out.Put(c.value, XMLCharacters::Length(c.value));
            out.Put(c.tag->close, c.tag->closeLength);
            out.Put('\n');
            break;
        }
        }
    }
}

} // namespace

std::unique_ptr<wxChar[]> XMLWriter::CreateText(const XMLNodeData* root)
{
    CountingSink counter;
    WriteTree(counter, root);
    // One more than counted, for the closing zero.
    std::unique_ptr<wxChar[]> text(new wxChar[counter.length + 1]);
    BufferSink writer{text.get()};
    WriteTree(writer, root);
    *writer.p = 0;
    return text;
}

wxString XMLWriter::ToString(const XMLNodeData* root)
{
    wxString s;
    CountingSink counter;
    WriteTree(counter, root);
    {
        // The inner block ends the buffer's life before s is returned, since wxStringBufferLength
        // completes the string in its destructor and needs SetLength before that.
        wxStringBufferLength buffer(s, counter.length);
        BufferSink writer{buffer};
        WriteTree(writer, root);
        buffer.SetLength(counter.length);
    }
    return s;
}

void XMLWriter::WritePieces(const XMLNodeData* root,
                            const std::function<void(const wxChar*, size_t)>& receiver)
{
    XMLChunkSink sink(receiver);
    WriteTree(sink, root);
    // Hands over the last piece, which the sink may still hold.
    sink.Flush();
}
