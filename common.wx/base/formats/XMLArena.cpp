/*
 * Hands out memory for one tree by moving a pointer through large blocks. Single pieces are never
 * freed; the destructor frees the blocks, which ends the life of every node, name and text in
 * them. Block sizes double from 16 KiB up to 1 MiB unless ExpectAbout has asked for more.
 */
#include "common.wx/base/formats/XMLArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include <sys/mman.h>

namespace
{
constexpr size_t kLargestBlock = size_t(1) << 20;
constexpr size_t kLargestExpectedBlock = size_t(1) << 26;
// Blocks of whole huge pages are given to the kernel's huge pages where it has them: a large tree
// then takes a few page faults instead of thousands.
constexpr size_t kHugePage = size_t(1) << 21;
} // namespace

XMLArena::~XMLArena()
{
    for (char* b : m_blocks)
        std::free(b);
}

void XMLArena::ExpectAbout(size_t bytes)
{
    // The next block never shrinks here, and a request alone cannot raise it above 64 MiB.
    bytes = std::clamp(bytes, m_nextBlock, std::max(m_nextBlock, kLargestExpectedBlock));
    // Whole huge pages are what NewBlock tests for: 3000000 bytes become 4194304.
    if (bytes >= kHugePage)
        bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    m_nextBlock = bytes;
}

void* XMLArena::Allocate(size_t bytes)
{
    bytes = (bytes + 7) & ~size_t(7);
    if (bytes > m_left)
    {
        // The current block stays in use after such a piece. Otherwise its rest is given up, which
        // is less than a quarter of the next block.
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
    // The four slots are filled in turn, so a new name replaces the one stored longest ago.
    m_recentNames[m_nextRecentName] = {copy, n};
    m_nextRecentName = (m_nextRecentName + 1) % kRecentNames;
    return copy;
}

char* XMLArena::NewBlock(size_t size)
{
    const bool huge = size % kHugePage == 0;
    char* block = static_cast<char*>(huge ? std::aligned_alloc(kHugePage, size) : std::malloc(size));
    if (!block)
        throw std::bad_alloc();
    if (huge)
        madvise(block, size, MADV_HUGEPAGE);
    m_blocks.push_back(block);
    return block;
}
