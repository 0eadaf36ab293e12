#pragma once
#include <clocale>
#include <locale.h>

// Switches one C-runtime locale category of the calling thread to "C" for the lifetime of a scope,
// so that numbers are written and read with a decimal point. Other threads keep their locale.
// Pass LC_NUMERIC (parameter lists) or LC_ALL (everything else).
class CLocaleGuard
{
public:
    explicit CLocaleGuard(int category);
    ~CLocaleGuard();
    CLocaleGuard(const CLocaleGuard&) = delete;
    CLocaleGuard& operator=(const CLocaleGuard&) = delete;

    // Switches the thread back to the locale in force before the guard; true when it did.
    bool Restore();

private:
    locale_t m_saved = nullptr;   // the thread's locale before the switch
    locale_t m_current = nullptr; // the locale with the category set to "C"
    bool m_active = false;
};
