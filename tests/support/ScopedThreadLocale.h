#pragma once
#include <locale.h>

namespace testsupport
{
// Puts the calling thread under a named locale (for example "de_DE.UTF-8") until the end of the
// scope; IsOk() is false when the locale is not installed.
class ScopedThreadLocale
{
public:
    explicit ScopedThreadLocale(const char* name);
    ~ScopedThreadLocale();
    ScopedThreadLocale(const ScopedThreadLocale&) = delete;
    ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;
    bool IsOk() const { return m_locale != nullptr; }

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};
} // namespace testsupport
