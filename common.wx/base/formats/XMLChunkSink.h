/*
 * Gathers written characters in a fixed buffer and passes them to a receiver in pieces of at most
 * 8192 characters. A full buffer is handed over only when more text arrives, and the destructor
 * does not flush, so the user must call Flush after the last Put. The receiver gets a pointer into
 * the buffer, whose content is overwritten by later text.
 */
#pragma once
#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>

// Collects XML text in a small buffer that goes to the receiver whenever it is full.
class XMLChunkSink
{
public:
    using Receiver = std::function<void(const wxChar* text, size_t length)>;

    explicit XMLChunkSink(const Receiver& receiver) : m_receiver(receiver) {}
    XMLChunkSink(const XMLChunkSink&) = delete;
    XMLChunkSink& operator=(const XMLChunkSink&) = delete;

    void Put(wxChar c)
    {
        if (m_used == kSize)
            Flush();
        m_buffer[m_used++] = c;
    }
    void Put(const wxChar* s, size_t n)
    {
        if (n <= kSize - m_used)
        {
            std::memcpy(m_buffer + m_used, s, n * sizeof(wxChar));
            m_used += n;
            return;
        }
        // A text longer than the free space is split: with 8190 characters used, 5 more go in as
        // 2, a flush, then 3.
        while (n > 0)
        {
            if (m_used == kSize)
                Flush();
            const size_t k = std::min(n, kSize - m_used);
            std::memcpy(m_buffer + m_used, s, k * sizeof(wxChar));
            m_used += k;
            s += k;
            n -= k;
        }
    }
    void Blanks(size_t n)
    {
        static constexpr wxChar kBlanks[] = L"                ";
        constexpr size_t kRun = std::size(kBlanks) - 1;
        // 40 blanks go out as 16, 16 and a last 8; the final Put takes the 0 to 16 left over.
        for (; n > kRun; n -= kRun)
            Put(kBlanks, kRun);
        Put(kBlanks, n);
    }
    void Flush()
    {
        if (m_used > 0)
            m_receiver(m_buffer, m_used);
        m_used = 0;
    }

private:
    static constexpr size_t kSize = 8192;
    Receiver m_receiver;
    size_t m_used = 0;
    wxChar m_buffer[kSize];
};
