#pragma once
// A communication thread whose session reaches a scripted drive, with a reply collector as its
// event target. The drive may be changed only while the thread is not running.
#include "ReplyCollector.h"
#include "ScriptedSession.h"
#include "device/commands/DrevanComThread.h"

#include <memory>

namespace testsupport
{
class ComThreadHarness
{
public:
    explicit ComThreadHarness(std::shared_ptr<ScriptedDrive> drive = ScriptedSession::MakeDrive());
    // Stops the thread (if it runs) and deletes it (unless it was released).
    ~ComThreadHarness();
    ComThreadHarness(const ComThreadHarness&) = delete;
    ComThreadHarness& operator=(const ComThreadHarness&) = delete;

    bool Start();
    // RequestStop, then waits up to 5 s for the thread to stop.
    bool Stop();
    // The caller takes the thread over.
    DrevanComThread* Release();

    std::shared_ptr<ScriptedDrive> drive;
    ReplyCollector replies;
    DrevanComThread* thread;
};
} // namespace testsupport
