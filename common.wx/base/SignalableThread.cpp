/*
 * A signal only cuts the current wait short; the loop ends on a stop request, noticed after 100 ms
 * at the latest when no signal comes.
 */
#include "common.wx/base/SignalableThread.h"

namespace qzx
{
void SignalableThread::Run()
{
    while (!IsStopRequested())
        WaitForSignal(100);
}
} // namespace qzx
