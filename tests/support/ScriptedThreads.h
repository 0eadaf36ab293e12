#pragma once
// Installs, for its lifetime, a communication-thread factory whose real-port threads reach a
// scripted drive; simulator threads stay real.
#include "ScriptedSession.h"
#include "device/commands/ComThreadFactory.h"

#include <memory>

namespace testsupport
{
class ScriptedThreads
{
public:
    explicit ScriptedThreads(std::shared_ptr<ScriptedDrive> drive = ScriptedSession::MakeDrive());
    ~ScriptedThreads();
    ScriptedThreads(const ScriptedThreads&) = delete;
    ScriptedThreads& operator=(const ScriptedThreads&) = delete;

    std::shared_ptr<ScriptedDrive> drive;
    int made = 0;        // threads asked for
    bool refuse = false; // answer null, as while another real session exists

private:
    ComThreadFactory m_previous;
};
} // namespace testsupport
