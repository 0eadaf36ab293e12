#pragma once

// Tolerant comparisons of doubles: tol(v) = |v| * rel + abs. Every comparison with a NaN is false.

// Tolerances for callers without their own: the single-precision epsilon and smallest normal.
constexpr double kApproxRel = 1.1920928955078125e-07;
constexpr double kApproxAbs = 1.1754943508222875e-38;

double ApproxTolerance(double v, double rel, double abs);
bool IsApproxEqual(double a, double b, double rel = kApproxRel, double abs = kApproxAbs);
bool IsApproxZero(double x, double rel = kApproxRel, double abs = kApproxAbs);
bool IsApproxGreaterOrEqual(double a, double b, double rel = kApproxRel, double abs = kApproxAbs);
bool IsApproxLessOrEqual(double a, double b, double rel = kApproxRel, double abs = kApproxAbs);
bool IsDefinitelyGreater(double a, double b, double rel = kApproxRel, double abs = kApproxAbs);
bool IsApproxInRange(double x, double lo, double hi, double rel = kApproxRel, double abs = kApproxAbs);
bool IsNaN(double x);
// lo when x is clearly below lo, hi when clearly above hi, else x (also a NaN x).
double ClampApprox(double x, double lo, double hi, double rel = kApproxRel, double abs = kApproxAbs);
