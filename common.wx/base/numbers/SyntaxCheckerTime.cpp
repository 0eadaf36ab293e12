/*
 * Checks time texts against the flags given at construction. Typing is filtered character by
 * character, and the whole text is then parsed from left to right with one position that each step
 * moves on. Parts that the flags do not allow make the parse fail.
 */
#include "common.wx/base/numbers/SyntaxCheckerTime.h"

namespace qzx
{
namespace
{
// One to three characters 0-9 at pos; a value of two or three digits must not exceed maximum.
bool ReadTimeNumber(const wxString& text, size_t& pos, unsigned maximum, unsigned& value)
{
    // Tests 0-9 directly rather than through IsDigit, because the value is computed by subtracting
    // '0'.
    const auto digitAt = [&](size_t i) { return i < text.length() && text[i] >= '0' && text[i] <= '9'; };
    if (!digitAt(pos))
        return false;
    value = 0;
    for (int n = 0; n < 3 && digitAt(pos); ++n, ++pos)
    {
        value = value * 10 + static_cast<unsigned>(text[pos].GetValue() - '0');
        // A single digit cannot exceed the maxima used here (12, 23, 59 and 999), so the test
        // starts with the second. A fourth digit stays unread and fails in the caller.
        if (n > 0 && value > maximum)
            return false;
    }
    return true;
}

// "h:mm[:ss[.mmm]][blanks am|pm]" under the checker's flags; only the syntax is judged, the
// values read are dropped.
bool ParseTimeText(const wxString& text, uint32_t flags)
{
    const size_t len = text.length();
    size_t pos = 0;
    unsigned hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    if (!ReadTimeNumber(text, pos, (flags & SyntaxCheckerTime::kHours24) ? 23 : 12, hours))
        return false;
    if (pos >= len || text[pos] != ':')
        return false;
    ++pos;
    if (!ReadTimeNumber(text, pos, 59, minutes))
        return false;
    if (pos < len && text[pos] == ':')
    {
        if (!(flags & (SyntaxCheckerTime::kSeconds | SyntaxCheckerTime::kMilliseconds)))
            return false;
        ++pos;
        if (!ReadTimeNumber(text, pos, 59, seconds))
            return false;
        if (pos < len && text[pos] == '.')
        {
            if (!(flags & SyntaxCheckerTime::kMilliseconds))
                return false;
            ++pos;
            if (!ReadTimeNumber(text, pos, 999, milliseconds))
                return false;
        }
    }
    if (pos == len)
        return true;

    // Anything left over must be a suffix. It needs an hour of 1 to 12 even with kHours24, so
    // "0:05 am" and "13:00 pm" are refused.
    if (!(flags & SyntaxCheckerTime::kAmPm) || hours < 1 || hours > 12)
        return false;
    // Blanks are optional before the suffix, so "1:05am" passes, but "1:05 " ends without one and
    // fails.
    while (pos < len && text[pos] == ' ')
        ++pos;
    if (pos >= len)
        return false;
    const wxUniChar half = text[pos];
    if (half != 'a' && half != 'A' && half != 'p' && half != 'P')
        return false;
    ++pos;
    if (pos >= len || (text[pos] != 'm' && text[pos] != 'M'))
        return false;
    // The "m" must be the last character; a trailing blank is refused.
    return pos + 1 == len;
}
} // namespace

bool SyntaxCheckerTime::AcceptChar(wchar_t c) const
{
    if ((c >= '0' && c <= '9') || c == ':')
        return true;
    if (c == '.')
        return (m_flags & kMilliseconds) != 0;
    // The suffix letters and the blank can be typed only with kAmPm; a zero character is turned
    // away before the search.
    return (m_flags & kAmPm) && c != 0 && wxString("aApPmM ").Find(wxUniChar(c)) != wxNOT_FOUND;
}

bool SyntaxCheckerTime::AcceptText(const wxString& text) const
{
    return ParseTimeText(text, m_flags);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerTime::Clone() const
{
    return std::make_unique<SyntaxCheckerTime>(*this);
}
} // namespace qzx
