/*
 * Checks a small stack language: text is split at | into statements, compiled into opcodes with
 * operands, and run against a stack, registers, named variables and spline curves. Compile
 * resolves names to ids through the variable provider and appends to the handle; Evaluate then
 * reads and writes by id. A run that cannot continue stops and returns the program's error value,
 * 0 unless errorvalue set it, while failed arithmetic yields NaN and goes on. The table holds
 * cases that need one compile and one run; the later tests cover repeated calls, providers and
 * curves.
 */
#include "common/CurveSet.h"
#include "common/RPNCalculator.h"
#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <map>
#include <string>
#include <vector>

namespace
{

// Names map to stable ids; unknown names (not starting with a letter) get -1.
class FakeVariables : public qz::RPNCalcVar
{
public:
    // Holds each name as the compiler passed it, repeats included, so tests can see the trimming
    // and the order of requests.
    std::vector<std::string> registered;
    std::map<std::string, int> ids;
    std::map<int, double> values;
    std::vector<std::pair<int, double>> writes;
    bool acceptWrites = true;

    int RegisterVariable(const char* name) override
    {
        registered.emplace_back(name);
        if (!std::isalpha(static_cast<unsigned char>(name[0])))
            return -1;
        // The first name gets id 0, the next 1. For a known name emplace inserts nothing and the
        // existing id comes back.
        return ids.emplace(name, static_cast<int>(ids.size())).first->second;
    }
    // The count check keeps a read from inserting an entry; an id without a value reads as 0.0.
    double GetValue(int id) override { return values.count(id) != 0 ? values[id] : 0.0; }
    bool SetValue(int id, double value) override
    {
        if (!acceptWrites)
            return false;
        writes.emplace_back(id, value);
        values[id] = value;
        return true;
    }
};

// Bundles a handle with the calls on it. The pointers default to null, so a plain Evaluate runs
// without variables or curves.
struct Program
{
    RPNCalculator::Handle handle;
    Program() { RPNCalculator::Create(&handle); }
    bool Compile(const char* text, qz::RPNCalcVar* variables = nullptr)
    {
        return RPNCalculator::Compile(&handle, variables, text);
    }
    double Evaluate(qz::RPNCalcVar* variables = nullptr, CurveSet* curves = nullptr)
    {
        return RPNCalculator::Evaluate(&handle, variables, curves);
    }
};

struct Case
{
    const char* text;
    double value;           // expected result; NaN expects NaN (ignored on a compile error)
    int errorStatement = 0; // 0: compiles
    // Counts from 1 within the statement, leading blanks included: in "push 1|   zz" the second
    // statement fails at column 4.
    int errorColumn = 0;
};

constexpr double nan = NAN;

// Register 32 stops a run, and so does 4294967296, which would read register 0 and return 0 if it
// wrapped to 32 bits. In "push 1|ret" the result is the default error value 0, not the 1 on the
// stack. A divisor of 1e-39 already counts as zero.
const Case cases[] = {
    // arithmetic takes the value below the top first
    {"push 2|push 3|-", -1},
    {"push 7|push 2|/", 3.5},
    {"push 2|push 10|pow", 1024},
    {"push 2|push 5|swap|-", 3},
    {"push 1|push 2|pop", 1},
    {"push 3|sqr", 9},
    {"push 9|sqrt", 3},
    {"push 100|log", 2},
    {"push 1|ln", 0},
    {"push 0|exp", 1},
    {"push -2.5|abs", 2.5},
    {"push 4|inv", 0.25},
    {"pi", 3.141592653589793},
    {"e", 2.718281828459045},
    {"push 0|cos|push 0|sin|+|push 0|tan|+", 1},
    {"push 1e3|push 0x10|*", 16000},
    // NaN for near-zero divisors and math-library errors; the run goes on
    {"push 1|push 0|/", nan},
    {"push 1|push 1e-39|/", nan},
    {"push 1e-39|inv", nan},
    {"push 0|inv", nan},
    {"push -1|sqrt", nan},
    {"push 0|ln", nan},
    {"push -1|log", nan},
    {"push 1000|exp", nan},
    {"push 10|push 400|pow", nan},
    {"push 1|push 0|/|pop|push 5", 5},
    // keywords ignore case and need no blank before the operand
    {"PUSH 5", 5},
    {"push5", 5},
    {"Push 5|PuSh 2|Pow", 25},
    {" push 1 |\tpush 2\n|+ ", 3},
    // a blank inside a keyword ends it
    {"pop reg 1", 0, 1, 5},
    {"popreg 1", 0},
    {"push 1|abc", 0, 2, 1},
    {"push 1| x", 0, 2, 2},
    {"push 1|   zz", 0, 2, 4},
    {"ex", 0, 1, 2},
    {"push 1|push 2|+|sqrtt", 0, 4, 5},
    // comments are statements of their own and count
    {"push 1 ; note", 0, 1, 8},
    {"; note|push 1", 1},
    {";a|;b|push 1|?", 0, 4, 1},
    {"||push 4||", 4},
    // empty programs give the error value
    {"", 0},
    {"   ", 0},
    {"errorvalue 7", 7},
    {"errorvalue -2.5e1", -25},
    // a stop ignores the stack
    {"push 1|ret", 0},
    {"errorvalue 3|push 1|call 5|push 2", 3},
    {"errorvalue 4|push 1|+", 4},
    {"errorvalue 4|pop", 4},
    {"errorvalue 4|push 1|pushreg 32", 4},
    {"errorvalue 4|push 1|popreg 32", 4},
    {"errorvalue 4|push 1|popreg -1", 4},
    {"errorvalue 4|pushreg 4294967296", 4},
    {"errorvalue 4|popreg 0", 4},
    {"push 1|push 2|clearstack|errorvalue 6", 6},
    // spline stops without a curve set
    {"errorvalue 8|push 1|spline 0", 8},
    {"errorvalue 8|push 1|spline 10", 8},
    // a missing operand counts as 0
    {"push 6|popreg 0|pushreg", 6},
    {"errorvalue 5|push", 0},
    {"push 1|popreg +2|pushreg 2", 1},
    // an operand where none belongs
    {"abs 5", 0, 1, 5},
    {"push 1 2", 0, 1, 8},
    {"push x", 0, 1, 6},
};

} // namespace

TEST(RPNCalculator, CompilesAndEvaluatesEdgeCases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Each case needs a fresh handle, because Compile appends and registers outlive a run.
        Program program;
        const bool compiled = program.Compile(c.text);
        EXPECT_EQ(compiled, c.errorStatement == 0);
        EXPECT_EQ(program.handle->errorStatement, c.errorStatement);
        EXPECT_EQ(program.handle->errorColumn, c.errorColumn);
        if (!compiled)
            continue;
        const double value = program.Evaluate();
        // NaN equals nothing, itself included, so EXPECT_DOUBLE_EQ would fail even on the right
        // result.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(value)) << value;
        else
            EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(RPNCalculator, KeywordsMapToTheirOpcodesLongestFirst)
{
    // A short keyword can begin a longer one: were pop tried before popreg, the remaining reg
    // would be an error. The numbers pin the opcode values.
    const std::pair<const char*, int> keywords[] = {
        {"clearstack", 0}, {"abs", 1},     {"+", 2},       {"call", 3}, {"cos", 4},     {"/", 5},
        {"errorvalue", 6}, {"exp", 7},     {"inv", 8},     {"log", 9},  {"ln", 10},     {"*", 11},
        {"pop", 12},       {"popreg", 13}, {"popvar", 14}, {"pow", 15}, {"push", 16},   {"pushvar", 17},
        {"pushreg", 18},   {"pi", 19},     {"e", 20},      {"ret", 21}, {"-", 22},      {"sin", 23},
        {"sqr", 24},       {"sqrt", 25},   {"swap", 26},   {"tan", 27}, {"spline", 28},
    };
    for (const auto& [keyword, opcode] : keywords)
    {
        std::string upper(keyword);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& text : {std::string(keyword), upper})
        {
            SCOPED_TRACE(text);
            Program program;
            ASSERT_TRUE(program.Compile(text.c_str()));
            // Has to end the test on failure, as the next line indexes the first instruction.
            ASSERT_EQ(program.handle->instructions.size(), 1u);
            EXPECT_EQ(program.handle->instructions[0].opcode, opcode);
        }
    }
}

TEST(RPNCalculator, OperandsAreStoredInTheInstruction)
{
    Program program;
    ASSERT_TRUE(program.Compile("spline 3|pushreg 31|errorvalue -1.5|push 2.25|popreg -5|call"));
    const auto& code = program.handle->instructions;
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(code[0].operand, 3);
    EXPECT_EQ(code[1].operand, 31);
    EXPECT_EQ(code[2].value, -1.5);
    EXPECT_EQ(code[3].value, 2.25);
    // -5 is kept as the unsigned 32-bit value 4294967296 - 5 = 4294967291, far beyond the
    // registers.
    EXPECT_EQ(static_cast<uint32_t>(code[4].operand), 4294967291u);
    EXPECT_EQ(code[5].operand, 0);
}

TEST(RPNCalculator, RegistersPersistAcrossEvaluations)
{
    Program program;
    ASSERT_TRUE(program.Compile("pushreg 3|push 1|+|popreg 3|pushreg 3"));
    // Register 3 starts at 0, and each run adds 1 to what the previous run stored.
    EXPECT_EQ(program.Evaluate(), 1.0);
    EXPECT_EQ(program.Evaluate(), 2.0);
    EXPECT_EQ(program.Evaluate(), 3.0);

    Program square;
    ASSERT_TRUE(square.Compile("pushreg 0|sqr"));
    EXPECT_TRUE(RPNCalculator::SetRegister0(&square.handle, 3.0));
    EXPECT_EQ(square.Evaluate(), 9.0);
    EXPECT_TRUE(RPNCalculator::SetRegister0(&square.handle, -4.0));
    EXPECT_EQ(square.Evaluate(), 16.0);
}

TEST(RPNCalculator, CompileAppendsAndKeepsInstructionsBeforeAnError)
{
    Program program;
    EXPECT_TRUE(RPNCalculator::IsEmpty(&program.handle));
    ASSERT_TRUE(program.Compile("push 1"));
    // The code is now push 1, push 2, +, and the sum 3 needs both texts.
    ASSERT_TRUE(program.Compile("push 2|+"));
    EXPECT_EQ(program.Evaluate(), 3.0);
    EXPECT_FALSE(RPNCalculator::IsEmpty(&program.handle));

    Program broken;
    EXPECT_FALSE(broken.Compile("push 1|push 2|bad|push 3"));
    // push 1 and push 2 stay, while the bad statement and the one after it are left out.
    EXPECT_EQ(broken.handle->instructions.size(), 2u);
    EXPECT_EQ(broken.handle->errorStatement, 3);
    EXPECT_FALSE(broken.Compile(nullptr));
    EXPECT_EQ(broken.handle->errorStatement, 1);
    EXPECT_EQ(broken.handle->errorColumn, 1);
}

TEST(RPNCalculator, EmptyHandleIsRefusedQuietly)
{
    RPNCalculator::Handle handle;
    std::vector<int> ids;
    // Create has not been called yet, so these calls must answer without a program: false, NaN,
    // empty or 0.
    EXPECT_FALSE(RPNCalculator::Compile(&handle, nullptr, "push 1"));
    EXPECT_TRUE(std::isnan(RPNCalculator::Evaluate(&handle, nullptr, nullptr)));
    EXPECT_FALSE(RPNCalculator::SetRegister0(&handle, 1.0));
    EXPECT_TRUE(RPNCalculator::IsEmpty(&handle));
    EXPECT_EQ(RPNCalculator::GetReadVariables(&handle, ids), 0);
    EXPECT_EQ(RPNCalculator::GetWrittenVariables(&handle, ids), 0);

    RPNCalculator::Create(&handle);
    ASSERT_TRUE(handle);
    RPNCalculator::Destroy(&handle);
    EXPECT_FALSE(handle);
    RPNCalculator::Destroy(&handle);
    EXPECT_FALSE(handle);
}

TEST(RPNCalculator, VariablesAreResolvedThroughTheProvider)
{
    FakeVariables variables;
    Program program;
    ASSERT_TRUE(
        program.Compile("pushvar  in a  |pushvar in a|pushvar 1x|+|+|popvar out |pushvar", &variables));
    EXPECT_EQ(variables.registered, (std::vector<std::string>{"in a", "in a", "1x", "out", ""}));
    const int in = variables.ids.at("in a");
    const int out = variables.ids.at("out");
    variables.values[in] = 1.5;
    variables.values[-1] = 10.0;

    EXPECT_EQ(program.Evaluate(&variables), 10.0); // the empty name reads id -1
    ASSERT_EQ(variables.writes.size(), 1u);
    // From the top of the stack down, 10 for 1x plus 1.5 plus 1.5 makes 13, which popvar takes off
    // and writes.
    EXPECT_EQ(variables.writes[0], std::make_pair(out, 13.0));

    // The list may already hold ids: the call appends new ones and returns how many it added. Here
    // in a is read twice but added once, and -1 does not appear again.
    std::vector<int> read{-1};
    EXPECT_EQ(RPNCalculator::GetReadVariables(&program.handle, read), 1);
    EXPECT_EQ(read, (std::vector<int>{-1, in}));
    std::vector<int> written;
    EXPECT_EQ(RPNCalculator::GetWrittenVariables(&program.handle, written), 1);
    EXPECT_EQ(written, (std::vector<int>{out}));
    EXPECT_EQ(RPNCalculator::GetWrittenVariables(&program.handle, written), 0);
}

TEST(RPNCalculator, RefusedOrImpossibleWritesStopTheRun)
{
    FakeVariables variables;
    Program empty;
    // The stack is empty at popvar, so the run ends before the provider is asked to write.
    ASSERT_TRUE(empty.Compile("errorvalue 2|popvar out", &variables));
    EXPECT_EQ(empty.Evaluate(&variables), 2.0);
    EXPECT_TRUE(variables.writes.empty());

    variables.acceptWrites = false;
    Program refused;
    ASSERT_TRUE(refused.Compile("errorvalue 3|push 1|popvar out|push 5", &variables));
    // Had the run gone on after the refusal, push 5 would have made the result 5.
    EXPECT_EQ(refused.Evaluate(&variables), 3.0);

    // without a provider names get id 0, reads give 0.0 and writes are refused
    Program none;
    ASSERT_TRUE(none.Compile("errorvalue 4|pushvar a|push 1|+|popvar b"));
    EXPECT_EQ(none.handle->instructions[1].operand, 0);
    EXPECT_EQ(none.Evaluate(), 4.0);
}

TEST(RPNCalculator, NamesLongerThan255CharactersFail)
{
    const std::string name(255, 'n');
    Program program;
    // Trailing blanks do not count towards the length, so 255 letters and two blanks pass.
    EXPECT_TRUE(program.Compile(("pushvar " + name + "  ").c_str()));
    EXPECT_FALSE(program.Compile(("push 1|pushvar " + name + "n").c_str()));
    EXPECT_EQ(program.handle->errorStatement, 2);
    // Column 9 is the first letter of the name, after the eight characters of the keyword and its
    // blank.
    EXPECT_EQ(program.handle->errorColumn, 9);
}

TEST(RPNCalculator, SplineReadsTheCurveSet)
{
    CurveSet curves;
    ASSERT_TRUE(SetCurvePoints(1, L"0;0|10;20", curves));
    Program program;
    ASSERT_TRUE(program.Compile("pushreg 0|spline 1"));
    RPNCalculator::SetRegister0(&program.handle, 3.0);
    // The two points give the line y = 2x, so 3 becomes 6.
    EXPECT_DOUBLE_EQ(program.Evaluate(nullptr, &curves), 6.0);

    Program noPoints;
    ASSERT_TRUE(noPoints.Compile("errorvalue 9|push 3|spline 2"));
    // A curve without points yields 0.0, not the error value 9; only a missing curve set or a bad
    // index stops the run at spline.
    EXPECT_EQ(noPoints.Evaluate(nullptr, &curves), 0.0);
}

TEST(RPNCalculator, NumbersUseADecimalPointUnderAnyLocale)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    Program program;
    ASSERT_TRUE(program.Compile("push 1.5|errorvalue 0.25"));
    EXPECT_EQ(program.Evaluate(), 1.5);
    EXPECT_FALSE(program.Compile("push 1,5"));
    // The number ends at the comma, which is the seventh character of the statement.
    EXPECT_EQ(program.handle->errorColumn, 7);
    EXPECT_STREQ(localeconv()->decimal_point, ",");
}
