#pragma once
// Watches the GUI thread from a thread of its own: the GUI thread beats while its loop runs; when
// no beat comes for the limit, the program hangs: the GUI thread's stack, the seed and the last
// events are printed and the process ends with status 1. Once the main loop has ended, the process
// must end within the limit too.
#include <pthread.h>

#include <atomic>
#include <chrono>

class Watchdog
{
public:
    static constexpr std::chrono::seconds kLimit{30};

    static Watchdog& Get();

    // Starts watching the calling thread, the GUI thread.
    void Start();
    void Beat();
    // The main loop ended: from now on the limit runs for the end of the process.
    void Ending();

private:
    Watchdog() = default;
    void Watch();
    void ReportHang(const char* what);

    pthread_t m_gui{};
    std::atomic<long long> m_lastBeat{0}; // steady clock, in milliseconds
    std::atomic<bool> m_ending{false};
    std::atomic<bool> m_started{false};
};
