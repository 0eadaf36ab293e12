#pragma once
// The program's application object in a random run: it starts as DREVANpc starts (the same command
// line, configuration and main window), kept to the run's folder (HarmlessRun), watched for faults
// (FailureWatch, Watchdog), and given random input once its main window shows (RandomInputDriver).
#include "driver/RandomInputDriver.h"
#include "app/DREVANpc.h"

#include <memory>

class HarmlessRun;

class RandomInputApp : public DREVANpc
{
public:
    // The run's status when it ends without a fault: the driver's File > Exit ended the program, or
    // the random input ended it before the limit (its own File > Exit or the main window's close).
    static constexpr int kEndedByTheDriver = 0;
    static constexpr int kEndedEarly = 3;

    explicit RandomInputApp(const RandomInputLimits& limits);
    ~RandomInputApp() override;

    bool OnInit() override;
    int OnExit() override;

    static int RunStatus() { return s_runStatus; }

private:
    RandomInputLimits m_limits;
    std::unique_ptr<HarmlessRun> m_harmless;
    std::unique_ptr<RandomInputDriver> m_driver;
    static int s_runStatus;
};
