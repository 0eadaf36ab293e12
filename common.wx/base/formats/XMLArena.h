#pragma once
#include <wx/string.h>

#include <cstddef>
#include <vector>

// Memory of one XML tree: nodes, texts and arrays are carved from its blocks and given back all at
// once when the last node that lives in it goes away.
class XMLArena
{
public:
    XMLArena() = default;
    XMLArena(const XMLArena&) = delete;
    XMLArena& operator=(const XMLArena&) = delete;
    ~XMLArena();

    // Sizes the next block for about that many bytes of tree, so that a large parse takes few
    // blocks.
    void ExpectAbout(size_t bytes);
    // 8-byte aligned memory of at least the size; throws std::bad_alloc when none is left.
    void* Allocate(size_t bytes);
    // A zero-terminated copy of s[0, n).
    const wxChar* CopyText(const wxChar* s, size_t n);
    const wxChar* CopyText(const wxString& s) { return CopyText(s.wc_str(), s.length()); }
    // As CopyText, but an element or attribute name copied lately is handed out again: a built
    // tree repeats a few names many times.
    const wxChar* CopyName(const wxString& s);

    // Live nodes allocated here: counted up for a new node, down for a released one.
    void AddNode() { ++m_nodes; }
    // True when the released node was the last one, so that the arena may go.
    bool RemoveNode() { return --m_nodes == 0; }

private:
    char* NewBlock(size_t size);

    std::vector<char*> m_blocks;
    char* m_current = nullptr;
    size_t m_left = 0;
    size_t m_nextBlock = 16384;
    int m_nodes = 0;

    struct RecentName
    {
        const wxChar* text = nullptr;
        size_t length = 0;
    };
    static constexpr int kRecentNames = 4;
    RecentName m_recentNames[kRecentNames];
    int m_nextRecentName = 0;
};
