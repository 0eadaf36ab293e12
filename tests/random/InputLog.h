#pragma once
// What the random run gave the program, for the report of a failure: the seed, the count of events
// and the last of them, each a readable line (kind, key or button, target and position). A failure
// found in the process (a sanitizer report, a crash, a hang, a toolkit complaint, an internal error
// box) prints them on the error stream. One log per process, filled on the GUI thread and read on
// any thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>

class InputLog
{
public:
    static constexpr size_t kShown = 30;

    static InputLog& Get();

    void SetRun(uint64_t seed, unsigned session);
    // Every event and note is written to standard output too, as it comes.
    void SetTrace(bool trace) { m_trace = trace; }
    uint64_t Seed() const { return m_seed; }
    unsigned Session() const { return m_session; }

    // An event given to the program, numbered; a random one (not a step of the end) is counted.
    void Event(const std::string& line, bool random = true);
    // Something the run saw or answered (a dialog shown, a file dialog cancelled): kept among the
    // events, not counted.
    void Note(const std::string& line);
    long Count() const;
    // A window the run reached, by kind; the run's line names them all, also after a failure.
    void Reach(const std::string& name);
    // Writes the line of the windows reached to standard output.
    void PrintReached();

    // Writes the seed and the last events to the error stream; usable from a dying process (it does
    // not wait for a lock another thread may hold).
    void Print(const char* headline);
    // Run before a failure or a crash ends the process (the drive stand-in's peer is ended, a held
    // window manager let go on); each async-signal-safe, at most kCleanups of them.
    static constexpr size_t kCleanups = 4;
    void AddCleanup(void (*cleanup)());
    void RunCleanups();
    // Prints the failure and the last events and ends the process with status 1.
    [[noreturn]] void Fail(const std::string& what);
    // The same with the calling thread's stack first.
    [[noreturn]] void FailHere(const std::string& what);
    // Writes the calling thread's stack to the error stream (also from a signal handler).
    static void PrintStack();

private:
    InputLog() = default;
    // Under the lock.
    void Keep(const std::string& line);

    mutable std::mutex m_lock;
    bool m_running = false;
    bool m_trace = false;
    uint64_t m_seed = 0;
    unsigned m_session = 0;
    long m_count = 0;  // random events
    long m_number = 0; // every event
    std::deque<std::string> m_last;
    std::set<std::string> m_reached;
    void (*m_cleanups[kCleanups])() = {};
};
