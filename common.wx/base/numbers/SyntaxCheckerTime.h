#pragma once
#include "common.wx/base/numbers/SyntaxChecker.h"

#include <cstdint>

namespace qzx
{
// A time of day "h:mm[:ss[.mmm]][ am|pm]", as far as the flags allow.
class SyntaxCheckerTime : public SyntaxChecker
{
public:
    // Flag bits of the time checker.
    static constexpr uint32_t kAmPm = 0x1;         // an am/pm suffix is allowed
    static constexpr uint32_t kHours24 = 0x2;      // hours up to 23, else up to 12
    static constexpr uint32_t kSeconds = 0x4;      // seconds are allowed
    static constexpr uint32_t kMilliseconds = 0x8; // seconds and milliseconds are allowed

    explicit SyntaxCheckerTime(uint32_t flags) : m_flags(flags) {}
    uint32_t GetFlags() const { return m_flags; }

    bool AcceptChar(wchar_t c) const override;
    bool AcceptText(const wxString& text) const override;
    std::unique_ptr<SyntaxChecker> Clone() const override;

private:
    uint32_t m_flags;
};
} // namespace qzx
