#pragma once
// The detached system thread that runs one qzx::Thread's body once and then deletes itself.
#include <wx/thread.h>

#include <cstdint>

namespace qzx
{
class Thread;

class qzxLonelyThread
{
public:
    explicit qzxLonelyThread(Thread* thread) : m_thread(thread) {}
    ~qzxLonelyThread() { m_thread = nullptr; }
    qzxLonelyThread(const qzxLonelyThread&) = delete;
    qzxLonelyThread& operator=(const qzxLonelyThread&) = delete;

    // Starts the detached thread (stack size 0: the system default). On success the object belongs
    // to that thread, which deletes it when the body returned; on an error it stays the caller's.
    wxThreadError Run(uint32_t stackSize);

private:
    static void* Main(void* self);
    void Entry();

    Thread* m_thread;
};
} // namespace qzx
