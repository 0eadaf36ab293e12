#pragma once
// Binds the sessions that work for one document to the drive the document read. The first drive
// checked is taken as that drive; a later check passes only for the same drive. Another drive
// refuses the binding for good, as does Refuse: every session of the binding then refuses to reach
// the port. Shared by the document and the threads it lends it to; any thread.
#include "device/protocol/DriveIdentity.h"

#include <memory>
#include <mutex>
#include <optional>

class DriveBinding
{
public:
    DriveBinding() = default;
    DriveBinding(const DriveBinding&) = delete;
    DriveBinding& operator=(const DriveBinding&) = delete;

    // Whether the drive found on the port is the bound one (adopting it when none is bound yet);
    // false once refused. A part the drive found withholds tells nothing, and the bound drive keeps
    // it where it is known.
    bool Check(const DriveIdentity& found);
    // Nothing passes any more.
    void Refuse();
    bool IsRefused() const;
    // The next check also passes the bound drive with another firmware (the program's own update),
    // and binds to it as it is then.
    void AcceptNewFirmware();
    std::optional<DriveIdentity> GetIdentity() const;
    // The drive whose check refused the binding; none after Refuse alone.
    std::optional<DriveIdentity> GetRefusingDrive() const;

private:
    mutable std::mutex m_lock;
    std::optional<DriveIdentity> m_identity;
    std::optional<DriveIdentity> m_refusing;
    bool m_refused = false;
    bool m_newFirmware = false;
};

using DriveBindingPtr = std::shared_ptr<DriveBinding>;
