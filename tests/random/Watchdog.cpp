/*
 * Checks the age of the GUI thread's last beat every 250 ms on a detached thread. Start must run
 * on the GUI thread, since it records the caller as the thread to signal. A beat that is too old
 * leads to ReportHang, which makes the GUI thread print its own stack through SIGUSR2 and then
 * ends the process.
 */
#include "Watchdog.h"

#include "InputLog.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace
{
constexpr std::chrono::milliseconds kPoll{250};
constexpr std::chrono::seconds kStackWait{5};

std::atomic<bool> s_stackPrinted{false};

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Write(const char* text)
{
    const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
}

// Runs on the GUI thread, wherever it hangs.
void PrintStack(int)
{
    Write("== the GUI thread's stack:\n");
    InputLog::PrintStack();
    s_stackPrinted = true;
}
} // namespace

Watchdog& Watchdog::Get()
{
    // Never destroyed: its thread watches until the process ends.
    static Watchdog* watchdog = new Watchdog;
    return *watchdog;
}

void Watchdog::Start()
{
    if (m_started.exchange(true))
        return;
    m_gui = pthread_self();
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = PrintStack;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR2, &action, nullptr);
    // The first beat comes before the thread starts: from the initial 0 the age could exceed the
    // limit at once.
    Beat();
    std::thread([this] { Watch(); }).detach();
}

void Watchdog::Beat()
{
    m_lastBeat = NowMs();
}

void Watchdog::Ending()
{
    // Gives the shutdown a full 30 s of its own.
    Beat();
    m_ending = true;
}

void Watchdog::Watch()
{
    const long long limit = std::chrono::duration_cast<std::chrono::milliseconds>(kLimit).count();
    for (;;)
    {
        std::this_thread::sleep_for(kPoll);
        if (NowMs() - m_lastBeat.load() <= limit)
            continue;
        ReportHang(m_ending ? "the program did not end within 30 s of the end of its main loop"
                            : "hang: the program's GUI thread gave no answer for 30 s");
    }
}

void Watchdog::ReportHang(const char* what)
{
    InputLog::Get().Print(what);
    pthread_kill(m_gui, SIGUSR2);
    const auto deadline = std::chrono::steady_clock::now() + kStackWait;
    // Waits at most 5 s, as a thread that blocks the signal never runs the handler.
    while (!s_stackPrinted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPoll);
    if (!s_stackPrinted)
        Write("== the GUI thread did not print its stack\n");
    // Runs no exit handlers or static destructors, which could wait on the hung thread.
    _exit(1);
}
