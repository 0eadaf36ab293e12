#pragma once
#include "link/LinkTelegram.h"
#include "link/ReceiveState.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace ZRP
{
// One way to carry frames to the drive and back. Every wait is bounded.
class LinkTransport
{
public:
    using Clock = std::chrono::steady_clock;

    virtual ~LinkTransport() = default;

    // Opens the line or connection with the transport's settings: a link result (kOk, kPortNotAvailable,
    // or kNoAnswer when the other end did not answer within the link's time-out).
    virtual uint8_t Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Drops every byte received and not yet taken.
    virtual void DropInput() = 0;

    // Sends one frame, header to checksum, in the transport's form on the wire. False when that failed;
    // a transport that cannot go on after a failed send closes itself.
    virtual bool SendFrame(const uint8_t* frame, size_t length) = 0;

    // One poll for one received frame: kOk with the frame, kNoAnswer when none completed before the
    // deadline, kMalformed or kChecksumWrong for a bad one. state holds what is kept between polls.
    virtual uint8_t ReceiveFrame(ReceiveState& state, ReceivedFrame& frame, Clock::time_point deadline) = 0;

    // Waits until input is waiting or the deadline has passed.
    virtual void WaitForInput(Clock::time_point deadline) = 0;
};
} // namespace ZRP
