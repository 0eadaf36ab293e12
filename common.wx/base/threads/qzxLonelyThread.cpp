/*
 * Starts a detached pthread that runs one Thread's body and then deletes this object. Nobody can
 * join that thread, so its end shows only in the Thread's own state. When Run succeeds the caller
 * must not touch the object again, since it may already be gone.
 */
#include "common.wx/base/threads/qzxLonelyThread.h"

#include "common.wx/base/threads/Thread.h"

#include <pthread.h>

namespace qzx
{
wxThreadError qzxLonelyThread::Run(uint32_t stackSize)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return wxTHREAD_NO_RESOURCE;
    bool ok = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0;
    if (ok && stackSize != 0)
        ok = pthread_attr_setstacksize(&attributes, stackSize) == 0;
    pthread_t id;
    if (ok)
        ok = pthread_create(&id, &attributes, &qzxLonelyThread::Main, this) == 0;
    pthread_attr_destroy(&attributes);
    return ok ? wxTHREAD_NO_ERROR : wxTHREAD_NO_RESOURCE;
}

void* qzxLonelyThread::Main(void* self)
{
    auto* lonely = static_cast<qzxLonelyThread*>(self);
    lonely->Entry();
    delete lonely;
    return nullptr;
}

void qzxLonelyThread::Entry()
{
    // Cleared before the call because the Thread may delete itself inside its Entry.
    Thread* thread = m_thread;
    m_thread = nullptr;
    if (thread)
        thread->Entry();
}
} // namespace qzx
