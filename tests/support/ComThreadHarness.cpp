/*
 * Joins a communication thread to a scripted session and sends its events to the reply collector.
 */
#include "ComThreadHarness.h"

namespace testsupport
{
ComThreadHarness::ComThreadHarness(std::shared_ptr<ScriptedDrive> scripted)
    : drive(std::move(scripted)), thread(new DrevanComThread(std::make_unique<ScriptedSession>(drive)))
{
    thread->SetEventTarget(&replies);
}

ComThreadHarness::~ComThreadHarness()
{
    // Only a confirmed stop allows the delete, because a running thread still uses its object; a
    // released pointer is null.
    if (thread && Stop())
        delete thread;
}

bool ComThreadHarness::Start()
{
    return thread->Start() == wxTHREAD_NO_ERROR;
}

bool ComThreadHarness::Stop()
{
    thread->RequestStop();
    return thread->WaitUntilStopped(100, 50);
}

DrevanComThread* ComThreadHarness::Release()
{
    DrevanComThread* released = thread;
    thread = nullptr;
    return released;
}
} // namespace testsupport
