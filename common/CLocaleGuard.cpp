/*
 * Installs a locale with the requested category set to "C" for the calling thread and puts the
 * saved one back on Restore or destruction. For an unsupported category or a failed allocation the
 * guard stays inactive and the thread's locale is untouched.
 */
#include "common/CLocaleGuard.h"

namespace
{
int CategoryMask(int category)
{
    switch (category)
    {
    case LC_ALL:
        return LC_ALL_MASK;
    case LC_NUMERIC:
        return LC_NUMERIC_MASK;
    case LC_CTYPE:
        return LC_CTYPE_MASK;
    case LC_TIME:
        return LC_TIME_MASK;
    case LC_COLLATE:
        return LC_COLLATE_MASK;
    case LC_MONETARY:
        return LC_MONETARY_MASK;
    case LC_MESSAGES:
        return LC_MESSAGES_MASK;
    default:
        return 0;
    }
}
} // namespace

CLocaleGuard::CLocaleGuard(int category)
{
    const int mask = CategoryMask(category);
    if (mask == 0)
        return;
    // A null argument only queries the current locale.
    m_saved = uselocale(static_cast<locale_t>(nullptr));
    // Start from a copy of the thread's locale, so that only the given category changes.
    locale_t base = category == LC_ALL ? static_cast<locale_t>(nullptr) : duplocale(m_saved);
    if (category != LC_ALL && !base)
        return;
    // On success newlocale takes over base; on failure base still belongs to the guard and is
    // freed below.
    m_current = newlocale(mask, "C", base);
    if (!m_current)
    {
        if (base)
            freelocale(base);
        return;
    }
    uselocale(m_current);
    m_active = true;
}

CLocaleGuard::~CLocaleGuard()
{
    // The thread must leave m_current before it is freed.
    Restore();
    if (m_current)
        freelocale(m_current);
}

bool CLocaleGuard::Restore()
{
    if (!m_active || !m_saved)
        return false;
    uselocale(m_saved);
    m_active = false;
    return true;
}
