/*
 * Idles on the wake-up event, so a stop request, which signals it, need not wait out the 100 ms.
 */
#include "common.wx/base/threads/SignalableThread.h"

namespace qzx
{
void SignalableThread::Run()
{
    while (!IsStopRequested())
        WaitForSignal(100);
}
} // namespace qzx
