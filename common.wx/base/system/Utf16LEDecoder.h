#pragma once
#include <wx/string.h>

#include <cstddef>

namespace qzx
{
// Decodes UTF-16LE bytes that arrive in pieces and appends the characters to a text, without a
// second copy of the whole text. The rules are those of FromUtf16LE: the text ends at the first
// zero unit, an odd last byte is ignored, an unpaired surrogate becomes U+FFFD.
class Utf16LEDecoder
{
public:
    explicit Utf16LEDecoder(wxString& text) : m_text(text) {}
    Utf16LEDecoder(const Utf16LEDecoder&) = delete;
    Utf16LEDecoder& operator=(const Utf16LEDecoder&) = delete;

    void Feed(const void* data, size_t bytes);
    // Ends the text; a high surrogate still waiting for its pair becomes U+FFFD.
    void Finish();
    // A zero unit has ended the text: later bytes are ignored.
    bool Ended() const { return m_ended; }

private:
    void Unit(unsigned unit);
    void Put(wxUniChar::value_type c)
    {
        m_buffer[m_count++] = static_cast<wxStringCharType>(c);
        if (m_count == kBufferSize)
            Flush();
    }
    void Flush();

    static constexpr size_t kBufferSize = 8192;
    wxString& m_text;
    unsigned m_highSurrogate = 0; // a high surrogate waiting for its pair, or 0
    int m_oddByte = -1;           // the first byte of a unit split between pieces, or -1
    bool m_ended = false;
    size_t m_count = 0;
    wxStringCharType m_buffer[kBufferSize];
};
} // namespace qzx
