/*
 * Switches the locale of the calling thread only, so construction and destruction must happen on
 * the same thread.
 */
#include "support/ScopedThreadLocale.h"

namespace testsupport
{
ScopedThreadLocale::ScopedThreadLocale(const char* name)
{
    m_locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (m_locale)
        m_previous = uselocale(m_locale);
}

ScopedThreadLocale::~ScopedThreadLocale()
{
    if (m_locale)
    {
        // The locale must be out of use before it is freed.
        uselocale(m_previous);
        freelocale(m_locale);
    }
}
} // namespace testsupport
