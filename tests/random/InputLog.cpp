/*
 * Keeps the latest events and notes of the run under one lock and prints them when the run fails.
 * Event, Note and Reach fill the log; Fail prints it, runs the cleanups and ends the process, and
 * FailHere puts the stack before that. The printing methods only try the lock and read on without
 * it, since they may run in a process that is already dying.
 */
#include "InputLog.h"

#include <execinfo.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>

// Present when a sanitizer runtime is linked in: it prints a symbolised stack.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

InputLog& InputLog::Get()
{
    // Never destroyed: a report at the process's end (a leak, a crash in a destructor) still reads it.
    static InputLog* log = new InputLog;
    return *log;
}

void InputLog::SetRun(uint64_t seed, unsigned session)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_seed = seed;
    m_session = session;
    m_running = true;
}

void InputLog::Event(const std::string& line, bool random)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (random)
        ++m_count;
    // The number shown counts steps of the end too, while m_count does not: after 5 random events,
    // a step of the end is #6 and Count() stays 5.
    Keep("#" + std::to_string(++m_number) + " " + line);
}

void InputLog::Note(const std::string& line)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    Keep("   (" + line + ")");
}

void InputLog::Keep(const std::string& line)
{
    m_last.push_back(line);
    // The oldest lines go first; notes take places among the 30 as well, so fewer than 30 events
    // may be left.
    while (m_last.size() > kShown)
        m_last.pop_front();
    if (m_trace)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

void InputLog::Reach(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_reached.insert(name);
}

void InputLog::PrintReached()
{
    std::unique_lock<std::mutex> lock(m_lock, std::try_to_lock);
    std::string names;
    for (const std::string& name : m_reached)
        names += (names.empty() ? "" : "; ") + name;
    std::printf("random input: seed %" PRIu64 ", session %u reached: %s\n", m_seed, m_session, names.c_str());
    std::fflush(stdout);
}

long InputLog::Count() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_count;
}

void InputLog::Print(const char* headline)
{
    // A thread that died holding the lock, or the dying thread itself, must not stop the report.
    std::unique_lock<std::mutex> lock(m_lock, std::try_to_lock);
    // Before SetRun there is no seed or session to name, so only the headline is printed.
    if (!m_running)
    {
        std::fprintf(stderr, "== random input: %s, before the random input began\n", headline);
        std::fflush(stderr);
        return;
    }
    std::fprintf(stderr,
                 "== random input: %s\n== seed %" PRIu64 ", session %u, after %ld random events; the last "
                 "events (notes in brackets):\n",
                 headline, m_seed, m_session, m_count);
    for (const std::string& line : m_last)
        std::fprintf(stderr, "==   %s\n", line.c_str());
    std::fprintf(stderr,
                 "== the same events again: scripts/random-input.sh --seed %" PRIu64
                 " --session %u --events %ld\n",
                 m_seed, m_session, m_count);
    std::fflush(stderr);
}

void InputLog::AddCleanup(void (*cleanup)())
{
    // Slots fill from the front and are not freed, so a cleanup added twice meets its own slot and
    // runs once. With all four taken, a further one is not added.
    for (auto& slot : m_cleanups)
        if (slot == cleanup || !slot)
        {
            slot = cleanup;
            return;
        }
}

void InputLog::RunCleanups()
{
    for (const auto cleanup : m_cleanups)
        if (cleanup)
            cleanup();
}

void InputLog::Fail(const std::string& what)
{
    Print(what.c_str());
    PrintReached();
    RunCleanups();
    // _exit skips static destructors, exit handlers and the flushing of stdio, so the output above
    // has to be flushed by the methods that write it.
    _exit(1);
}

void InputLog::FailHere(const std::string& what)
{
    std::fprintf(stderr, "== random input: %s, at:\n", what.c_str());
    std::fflush(stderr);
    PrintStack();
    Fail(what);
}

void InputLog::PrintStack()
{
    if (__sanitizer_print_stack_trace)
        __sanitizer_print_stack_trace();
    else
    {
        void* frames[64];
        // Writes straight to the descriptor; backtrace_symbols would allocate its result, which
        // can hang in a signal handler when the heap is locked.
        backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    }
}
