/*
 * Measures evaluating a compiled formula, a curve, and a formula that reads a curve. Compiling the
 * formulas and parsing the curve points happen before the loops, so only evaluation is timed. The
 * input moves a little on each pass.
 */
#include "common/CurveSet.h"
#include "common/RPNCalculator.h"

#include <benchmark/benchmark.h>

namespace
{

// Answers without any lookup: every read gives 2.5 and a write just keeps the value, so the figure
// shows the calculator's cost and hardly any of the variables'.
class BenchVariables : public qz::RPNCalcVar
{
public:
    int RegisterVariable(const char* name) override { return 0; }
    double GetValue(int id) override { return 2.5; }
    bool SetValue(int id, double value) override
    {
        stored = value;
        return true;
    }
    double stored = 0.0;
};

// A typical computed value: a scaled, offset device value written back to another one.
void FormulaEvaluation(benchmark::State& state)
{
    BenchVariables variables;
    RPNCalculator::Handle program;
    RPNCalculator::Create(&program);
    // With register 0 at 0.7 the steps give 2.5 * 0.7 + 0.5 = 2.25 and a root of 1.5; 0.015 is
    // written to the second variable and 1.5 remains as the result.
    RPNCalculator::Compile(&program, &variables,
                           "pushvar 0x2001|pushreg 0|*|push 0.5|+|sqrt|errorvalue -1|popreg 1|pushreg 1|"
                           "push 100|/|popvar 0x2002|pushreg 1");
    double x = 0.0;
    for (auto _ : state)
    {
        RPNCalculator::SetRegister0(&program, x);
        benchmark::DoNotOptimize(RPNCalculator::Evaluate(&program, &variables, nullptr));
        x += 0.001;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormulaEvaluation);

// One point of a plotted curve: a nine-point characteristic across and beyond its points.
void CurveEvaluation(benchmark::State& state)
{
    CurveSet curves;
    // The points lie on y = x * |x|.
    SetCurvePoints(
        0, L"-1;-1|-0.75;-0.5625|-0.5;-0.25|-0.25;-0.0625|0;0|0.25;0.0625|0.5;0.25|0.75;0.5625|1.0;1.0",
        curves);
    double x = -1.2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(EvaluateCurve(x, 0.0, 0, curves));
        // Sweeps from -1.2 to just past 1.2 in about 3,430 steps and starts again.
        x = x > 1.2 ? -1.2 : x + 0.0007;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CurveEvaluation);

// A formula that reads the curve set with "spline".
void FormulaWithSpline(benchmark::State& state)
{
    CurveSet curves;
    SetCurvePoints(3, L"0;0|1;2|2;3|4;3.5", curves);
    RPNCalculator::Handle program;
    RPNCalculator::Create(&program);
    // The 3 after "spline" matches the curve number given to SetCurvePoints. The formula uses no
    // variables, so null is passed for them here and in Evaluate.
    RPNCalculator::Compile(&program, nullptr, "pushreg 0|spline 3|push 2|*");
    double x = 0.0;
    for (auto _ : state)
    {
        RPNCalculator::SetRegister0(&program, x);
        benchmark::DoNotOptimize(RPNCalculator::Evaluate(&program, nullptr, &curves));
        // After the first sweep x restarts at -0.5, so inputs on both sides of the points' range 0
        // to 4 are covered.
        x = x > 4.5 ? -0.5 : x + 0.001;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormulaWithSpline);

} // namespace
