/*
 * Holds the one mutex through the whole of each method, so that a check compares and rebinds in a
 * single step for all threads.
 */
#include "device/protocol/DriveBinding.h"

#include <utility>

bool DriveBinding::Check(const DriveIdentity& found)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_refused)
        return false;
    // This check uses up the permission whatever its outcome, even when no drive is bound yet.
    const bool newFirmware = std::exchange(m_newFirmware, false);
    if (m_identity &&
        !(newFirmware ? m_identity->IsSameDriveWithAnyFirmware(found) : m_identity->IsSameDrive(found)))
    {
        m_refused = true;
        m_refusing = found;
        return false;
    }
    DriveIdentity bound = found;
    // Without this a withheld text or module would become unknown in the binding, and a later
    // drive differing only there would pass.
    if (m_identity)
        bound.FillWithheldFrom(*m_identity);
    m_identity = bound;
    return true;
}

void DriveBinding::Refuse()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_refused = true;
}

bool DriveBinding::IsRefused() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_refused;
}

void DriveBinding::AcceptNewFirmware()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_newFirmware = true;
}

std::optional<DriveIdentity> DriveBinding::GetIdentity() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_identity;
}

std::optional<DriveIdentity> DriveBinding::GetRefusingDrive() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_refusing;
}
