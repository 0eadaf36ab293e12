#pragma once

namespace qzx
{
// A meter's pointer gliding towards its target: 40 % of the remaining distance per step.
class PointerSmoothing
{
public:
    static constexpr double kStepFactor = 0.4;

    void SetTarget(double target) { m_target = target; }
    // Pointer not finite: it jumps to the target; else it moves by 40 % of the distance.
    void Step();
    // Settled: the target is not finite, the last step no longer moved the pointer, or the
    // pointer is within the tolerance of the target and the last step was small.
    bool IsSettled() const;
    // Pointer onto the target, step 0.
    void Settle();

    double GetTarget() const { return m_target; }
    double GetPointer() const { return m_pointer; }
    double GetStep() const { return m_step; }

private:
    double m_target = 0.0;
    double m_pointer = 0.0;
    double m_step = 0.0;
    bool m_moved = false;
};
} // namespace qzx
