#include "common.wx/base/formats/XMLArena.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

namespace
{
constexpr size_t kLargestBlock = size_t(1) << 20;
} // namespace

XMLArena::~XMLArena()
{
    for (char* b : m_blocks)
        std::free(b);
}

void* XMLArena::Allocate(size_t bytes)
{
    bytes = (bytes + 7) & ~size_t(7);
    if (bytes > m_left)
    {
        if (bytes > m_nextBlock / 4)
            return NewBlock(bytes); // a large piece gets a block of its own
        m_current = NewBlock(m_nextBlock);
        m_left = m_nextBlock;
        if (m_nextBlock < kLargestBlock)
            m_nextBlock *= 2;
    }
    void* p = m_current;
    m_current += bytes;
    m_left -= bytes;
    return p;
}

const wxChar* XMLArena::CopyText(const wxChar* s, size_t n)
{
    auto* t = static_cast<wxChar*>(Allocate((n + 1) * sizeof(wxChar)));
    if (n)
        std::memcpy(t, s, n * sizeof(wxChar));
    t[n] = 0;
    return t;
}

const wxChar* XMLArena::CopyName(const wxString& s)
{
    const size_t n = s.length();
    const wxChar* text = s.wc_str();
    for (const RecentName& r : m_recentNames)
        if (r.text && r.length == n && std::wmemcmp(r.text, text, n) == 0)
            return r.text;
    const wxChar* copy = CopyText(text, n);
    m_recentNames[m_nextRecentName] = {copy, n};
    m_nextRecentName = (m_nextRecentName + 1) % kRecentNames;
    return copy;
}

char* XMLArena::NewBlock(size_t size)
{
    char* block = static_cast<char*>(std::malloc(size));
    if (!block)
        throw std::bad_alloc();
    m_blocks.push_back(block);
    return block;
}
