/*
 * Wraps the program's own OnInit and OnExit in the random run. The driver and the watchdog start
 * only once the program has a main window, and the run's result goes to s_runStatus, apart from
 * the exit status that the program returns.
 */
#include "RandomInputApp.h"

#include "FailureWatch.h"
#include "HarmlessRun.h"
#include "InputLog.h"
#include "Watchdog.h"

#include <cinttypes>
#include <cstdio>

int RandomInputApp::s_runStatus = RandomInputApp::kEndedEarly;

RandomInputApp::RandomInputApp(const RandomInputLimits& limits) : m_limits(limits) {}

RandomInputApp::~RandomInputApp() = default;

bool RandomInputApp::OnInit()
{
    // In place before the program starts, so that dialogs and documents opened during its start
    // meet the guards too.
    m_harmless = std::make_unique<HarmlessRun>();
    const bool started = DREVANpc::OnInit();
    FailureWatch::WatchProgram();
    // Without a main window (a refused command line, the language option) there is nothing to drive.
    if (started && GetTopWindow())
    {
        m_driver = std::make_unique<RandomInputDriver>(m_limits);
        m_driver->Begin();
        Watchdog::Get().Start();
    }
    return started;
}

int RandomInputApp::OnExit()
{
    if (m_driver)
    {
        Watchdog::Get().Ending();
        s_runStatus = m_driver->EndedTheProgram() ? kEndedByTheDriver : kEndedEarly;
        m_driver->FinishStandIn();
        std::printf("random input: seed %" PRIu64 ", session %u: %ld events in %.1f s, %s\n", m_limits.seed,
                    m_limits.session, m_driver->Events(), m_driver->Seconds(),
                    m_driver->EndedTheProgram() ? "then File > Exit" : "the program ended before the limit");
        if (const std::string standIn = m_driver->StandInSummary(); !standIn.empty())
            std::printf("random input: seed %" PRIu64 ", session %u: %s\n", m_limits.seed, m_limits.session,
                        standIn.c_str());
        InputLog::Get().PrintReached();
        InputLog::Get().Note("the main loop ended");
        m_driver.reset();
    }
    const int status = DREVANpc::OnExit();
    // Released last, so the guards still hold while the program's OnExit runs.
    m_harmless.reset();
    return status;
}
