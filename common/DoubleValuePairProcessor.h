#pragma once

namespace qz
{
// Receives the pairs of a value-pair buffer one by one.
class DoubleValuePairProcessor
{
public:
    virtual ~DoubleValuePairProcessor() = default;
    // pair[0] is x, pair[1] is y; count is the buffer's count at the time of the call.
    // False stops the iteration.
    virtual bool Process(unsigned index, unsigned count, const double* pair) = 0;
};
} // namespace qz
