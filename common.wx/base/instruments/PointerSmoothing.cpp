/*
 * Moves a pointer towards its target by a fixed share of the distance per Step. IsSettled judges
 * by the step and movement that Step recorded, so after Settle a new target counts as settled
 * until Step runs again.
 */
#include "common.wx/base/instruments/PointerSmoothing.h"

#include <cmath>

namespace qzx
{
void PointerSmoothing::Step()
{
    const double before = m_pointer;
    if (!std::isfinite(m_pointer))
    {
        m_step = 0.0;
        m_pointer = m_target;
    }
    else
    {
        m_step = (m_target - m_pointer) * kStepFactor;
        m_pointer += m_step;
    }
    // NaN differs from itself, so a pointer that stays NaN needs its own test to count as unmoved.
    m_moved = !(m_pointer == before || (std::isnan(m_pointer) && std::isnan(before)));
}

bool PointerSmoothing::IsSettled() const
{
    if (!std::isfinite(m_target) || !m_moved)
        return true;
    const double distance = std::fabs(m_pointer - m_target);
    if (!(std::fabs(m_step) < 0.0001))
        return false;
    if (m_target > 0.0)
        return distance < 0.001 * m_target;
    // The fixed part lets a target of 0 settle, where the relative tolerance would be 0.
    return distance < 0.001 * std::fabs(m_target) + 0.0001;
}

void PointerSmoothing::Settle()
{
    m_pointer = m_target;
    m_step = 0.0;
    m_moved = false;
}
} // namespace qzx
