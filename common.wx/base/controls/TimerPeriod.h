#pragma once

namespace qzx
{
// A timer period in seconds as the milliseconds wxTimer::Start takes: truncated toward zero and
// kept between 1 ms and the largest int, so that huge or infinite periods do not overflow and a
// period below a millisecond does not spin. NaN gives 1 ms.
int TimerPeriodMilliseconds(double seconds);
} // namespace qzx
