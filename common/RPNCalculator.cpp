/*
 * Compiles statements separated by "|" into a list of instructions and runs the list on a stack of
 * doubles. Compile matches a keyword, reads its operand and appends one instruction; names become
 * ids through the variable provider, so Evaluate needs a provider that understands the same ids.
 * Registers belong to the program and keep their values between evaluations, while the stack and
 * the error value start afresh each time. An instruction that lacks its inputs ends the evaluation
 * with the current error value.
 */
#include "common/RPNCalculator.h"

#include "common/ApproxCompare.h"
#include "common/CLocaleGuard.h"
#include "common/CurveSet.h"
#include "common/ScanNumber.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace
{

enum class OperandKind
{
    kNone,
    kUnsigned,
    kNumber,
    kName,
};

struct RPNKeyword
{
    const char* text;
    int opcode;
    OperandKind operand;
};

// Searched in this order; a keyword stands before every keyword it begins with.
constexpr RPNKeyword kKeywords[] = {
    {"clearstack", kRPNOpClearStack, OperandKind::kNone},
    {"abs", kRPNOpAbs, OperandKind::kNone},
    {"+", kRPNOpAdd, OperandKind::kNone},
    {"call", kRPNOpCall, OperandKind::kUnsigned},
    {"cos", kRPNOpCos, OperandKind::kNone},
    {"/", kRPNOpDivide, OperandKind::kNone},
    {"errorvalue", kRPNOpErrorValue, OperandKind::kNumber},
    {"exp", kRPNOpExp, OperandKind::kNone},
    {"inv", kRPNOpInv, OperandKind::kNone},
    {"log", kRPNOpLog, OperandKind::kNone},
    {"ln", kRPNOpLn, OperandKind::kNone},
    {"*", kRPNOpMultiply, OperandKind::kNone},
    {"popreg", kRPNOpPopReg, OperandKind::kUnsigned},
    {"popvar", kRPNOpPopVar, OperandKind::kName},
    {"pop", kRPNOpPop, OperandKind::kNone},
    {"pow", kRPNOpPow, OperandKind::kNone},
    {"pushvar", kRPNOpPushVar, OperandKind::kName},
    {"pushreg", kRPNOpPushReg, OperandKind::kUnsigned},
    {"push", kRPNOpPush, OperandKind::kNumber},
    {"pi", kRPNOpPi, OperandKind::kNone},
    {"e", kRPNOpE, OperandKind::kNone},
    {"ret", kRPNOpRet, OperandKind::kNone},
    {"-", kRPNOpSubtract, OperandKind::kNone},
    {"sin", kRPNOpSin, OperandKind::kNone},
    {"sqrt", kRPNOpSqrt, OperandKind::kNone},
    {"sqr", kRPNOpSqr, OperandKind::kNone},
    {"swap", kRPNOpSwap, OperandKind::kNone},
    {"tan", kRPNOpTan, OperandKind::kNone},
    {"spline", kRPNOpSpline, OperandKind::kUnsigned},
};

constexpr char kSeparator = '|';
constexpr size_t kMaxNameLength = 255;

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

const char* SkipBlanks(const char* p)
{
    while (*p != '\0' && *p != kSeparator && IsBlank(*p))
        ++p;
    return p;
}

const char* SkipComment(const char* p)
{
    // A comment runs to the next bar, not to the end of the line.
    while (*p != '\0' && *p != kSeparator)
        ++p;
    return *p == kSeparator ? p + 1 : p;
}

const RPNKeyword* FindKeyword(const char* p)
{
    for (const RPNKeyword& keyword : kKeywords)
    {
        const size_t length = std::strlen(keyword.text);
        // Only the keyword's own length is compared, ignoring case, so "PUSH5" is push with
        // operand 5. Leftover letters, as in "exit" matched by "e", are rejected later by the
        // separator check in Compile.
        if (strncasecmp(p, keyword.text, length) == 0)
            return &keyword;
    }
    return nullptr;
}

// strtoul in base 10 with a 32-bit result: a sign is allowed, "-n" wraps, values beyond 32 bits
// give the largest one. No digits give 0 and consume nothing.
uint32_t ReadUnsigned(const char*& p)
{
    const ScannedNumber number = ScanNumber(p, SIZE_MAX, 10, IsBlank);
    if (number.digits == 0)
        return 0;
    p += number.end;
    return number.ToUInt32();
}

double ReadNumber(const char*& p)
{
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    // A missing number counts as 0.0 and consumes nothing: "push" alone pushes 0, while "push abc"
    // fails at the separator check.
    if (end == p)
        return 0.0;
    p = end;
    return value;
}

// Reads a name up to the next kSeparator, without its outer blanks. False when it is too long.
bool ReadName(const char*& p, std::string& name)
{
    const char* end = p;
    while (*end != '\0' && *end != kSeparator)
        ++end;
    const char* last = end;
    while (last > p && IsBlank(last[-1]))
        --last;
    // On failure p still stands at the start of the name, which becomes the reported error column.
    if (static_cast<size_t>(last - p) > kMaxNameLength)
        return false;
    name.assign(p, last);
    p = last;
    return true;
}

qz::RPNCalcVar& ProviderOrBase(qz::RPNCalcVar* provider)
{
    // One shared base object can serve all callers because it holds no state. With it pushvar
    // yields 0.0 and popvar ends the evaluation.
    static qz::RPNCalcVar none;
    return provider != nullptr ? *provider : none;
}

// Runs a math-library function; NaN when it reports a domain or range error.
template <typename Function>
double CheckedMath(Function function, double t)
{
    // Library functions set errno but do not reset it, so an old error would otherwise spoil this
    // result. The logarithm of -1, for example, becomes NaN when the library reports it through
    // errno.
    errno = 0;
    const double result = function(t);
    return errno != 0 ? NAN : result;
}

// Divisors and inverses at most 2^-126 from zero give NaN.
bool IsTiny(double value)
{
    return IsApproxZero(value, kApproxRel, kApproxAbs);
}

int AppendOperands(RPNCalculator::Handle* handle, int opcode, std::vector<int>& ids)
{
    if (handle == nullptr || !*handle)
        return 0;
    int appended = 0;
    for (const RPNInstruction& instruction : (*handle)->instructions)
    {
        if (instruction.opcode != opcode)
            continue;
        bool known = false;
        // The search includes ids the caller passed in: with 3 already in the list, operands 3, 5,
        // 5 append one 5 and return 1.
        for (int id : ids)
            known = known || id == instruction.operand;
        if (!known)
        {
            ids.push_back(instruction.operand);
            ++appended;
        }
    }
    return appended;
}

} // namespace

void RPNCalculator::Create(Handle* handle)
{
    // Any earlier program is destroyed. When memory runs out the handle stays empty, which the
    // other methods test for.
    if (handle != nullptr)
        handle->reset(new (std::nothrow) RPNProgram());
}

void RPNCalculator::Destroy(Handle* handle)
{
    if (handle != nullptr)
        handle->reset();
}

bool RPNCalculator::Compile(Handle* handle, qz::RPNCalcVar* provider, const char* text)
{
    if (handle == nullptr || !*handle)
        return false;
    // New instructions are appended to those the program already holds; Create gives an empty one.
    RPNProgram& program = **handle;
    if (text == nullptr)
    {
        program.errorColumn = 1;
        program.errorStatement = 1;
        return false;
    }
    qz::RPNCalcVar& variables = ProviderOrBase(provider);
    // Lets strtod expect a decimal point whatever the thread's locale, until this method returns.
    const CLocaleGuard cLocale(LC_ALL);

    int statement = 1;
    const char* statementStart = text;
    const char* p = SkipBlanks(text);
    std::string name;
    while (*p != '\0')
    {
        // An empty statement still counts, which keeps errorStatement in step with the bars: in
        // "push 1||foo" the error is in statement 3.
        if (*p == kSeparator)
            ++p;
        else if (*p == ';')
            p = SkipComment(p);
        else
        {
            const RPNKeyword* keyword = FindKeyword(p);
            bool ok = keyword != nullptr;
            if (ok)
            {
                p = SkipBlanks(p + std::strlen(keyword->text));
                RPNInstruction instruction;
                instruction.opcode = keyword->opcode;
                switch (keyword->operand)
                {
                case OperandKind::kNone:
                    break;
                case OperandKind::kUnsigned:
                    // "-1" wraps to the largest 32-bit value and is stored as a negative int;
                    // Evaluate turns it back to unsigned and its range checks refuse it.
                    instruction.operand = static_cast<int>(ReadUnsigned(p));
                    break;
                case OperandKind::kNumber:
                    instruction.value = ReadNumber(p);
                    break;
                case OperandKind::kName:
                    ok = ReadName(p, name);
                    // The provider hears of the name at once, even if a later part of the text
                    // proves malformed.
                    if (ok)
                        instruction.operand = variables.RegisterVariable(name.c_str());
                    break;
                }
                if (ok)
                {
                    program.instructions.push_back(instruction);
                    p = SkipBlanks(p);
                    // Only a bar or the end may follow the operand. "push 1 2" stops at the 2 and
                    // reports column 8; its instruction has already been appended by then.
                    if (*p == kSeparator)
                        ++p;
                    else if (*p != '\0')
                        ok = false;
                }
            }
            if (!ok)
            {
                // Columns count from 1 just after the previous bar, leading blanks included.
                program.errorColumn = static_cast<int>(p - statementStart) + 1;
                program.errorStatement = statement;
                return false;
            }
        }
        ++statement;
        statementStart = p;
        p = SkipBlanks(p);
    }
    return true;
}

double RPNCalculator::Evaluate(Handle* handle, qz::RPNCalcVar* provider, CurveSet* curves)
{
    // Without a program there is no error value to return, hence NaN.
    if (handle == nullptr || !*handle)
        return NAN;
    RPNProgram& program = **handle;
    qz::RPNCalcVar& variables = ProviderOrBase(provider);

    std::vector<double> stack;
    // No instruction pushes more than one value, so this capacity is enough for the whole run.
    stack.reserve(program.instructions.size());
    double errorValue = 0.0;

    for (const RPNInstruction& instruction : program.instructions)
    {
        const size_t depth = stack.size();
        // Seen as unsigned, a negative operand becomes huge, so a single upper-bound test covers
        // both ends.
        const auto number = static_cast<uint32_t>(instruction.operand);
        double* top = depth > 0 ? &stack.back() : nullptr;
        switch (instruction.opcode)
        {
        case kRPNOpClearStack:
            stack.clear();
            break;
        case kRPNOpPush:
            stack.push_back(instruction.value);
            break;
        case kRPNOpPi:
            stack.push_back(3.141592653589793);
            break;
        case kRPNOpE:
            stack.push_back(2.718281828459045);
            break;
        case kRPNOpPushReg:
            if (number >= RPNProgram::kRegisterCount)
                return errorValue;
            stack.push_back(program.registers[number]);
            break;
        case kRPNOpPushVar:
            stack.push_back(variables.GetValue(instruction.operand));
            break;
        case kRPNOpErrorValue:
            // Affects only failures after this point; until then the error value is 0.
            errorValue = instruction.value;
            break;
        case kRPNOpCall:
        case kRPNOpRet:
            return errorValue;

        case kRPNOpAdd:
        case kRPNOpSubtract:
        case kRPNOpMultiply:
        case kRPNOpDivide:
        case kRPNOpPow:
        case kRPNOpSwap:
        {
            if (depth < 2)
                return errorValue;
            // x is the older value and y the newer, so "push 6|push 2|-" gives 4. The result
            // replaces x and y is popped.
            double& x = stack[depth - 2];
            const double y = stack[depth - 1];
            switch (instruction.opcode)
            {
            case kRPNOpAdd:
                x = x + y;
                break;
            case kRPNOpSubtract:
                x = x - y;
                break;
            case kRPNOpMultiply:
                x = x * y;
                break;
            case kRPNOpDivide:
                // A NaN is an ordinary value here: the evaluation goes on with it instead of
                // returning the error value.
                x = IsTiny(y) ? NAN : x / y;
                break;
            case kRPNOpPow:
                errno = 0;
                x = std::pow(x, y);
                if (errno != 0)
                    x = NAN;
                break;
            default: // swap
                stack[depth - 1] = x;
                x = y;
                // Continues the instruction loop, skipping the pop_back below, because swap must
                // keep both values.
                continue;
            }
            stack.pop_back();
            break;
        }

        default: // one value
            // Unknown opcodes land here as well, so the stack is tested before the opcode is.
            if (top == nullptr)
                return errorValue;
            switch (instruction.opcode)
            {
            case kRPNOpAbs:
                *top = std::fabs(*top);
                break;
            case kRPNOpInv:
                *top = IsTiny(*top) ? NAN : 1.0 / *top;
                break;
            case kRPNOpSqr:
                *top = *top * *top;
                break;
            case kRPNOpSqrt:
                *top = CheckedMath<double (*)(double)>(std::sqrt, *top);
                break;
            case kRPNOpExp:
                *top = CheckedMath<double (*)(double)>(std::exp, *top);
                break;
            case kRPNOpLn:
                *top = CheckedMath<double (*)(double)>(std::log, *top);
                break;
            case kRPNOpLog:
                *top = CheckedMath<double (*)(double)>(std::log10, *top);
                break;
            case kRPNOpSin:
                *top = CheckedMath<double (*)(double)>(std::sin, *top);
                break;
            case kRPNOpCos:
                *top = CheckedMath<double (*)(double)>(std::cos, *top);
                break;
            case kRPNOpTan:
                *top = CheckedMath<double (*)(double)>(std::tan, *top);
                break;
            case kRPNOpPop:
                stack.pop_back();
                break;
            case kRPNOpPopReg:
                if (number >= RPNProgram::kRegisterCount)
                    return errorValue;
                // The value outlives this run and can be read by the next evaluation of the same
                // program.
                program.registers[number] = *top;
                stack.pop_back();
                break;
            case kRPNOpPopVar:
                // Registers and variables stored by earlier instructions stay changed when this
                // one fails.
                if (!variables.SetValue(instruction.operand, *top))
                    return errorValue;
                stack.pop_back();
                break;
            case kRPNOpSpline:
                // A missing curve set or a number above 9 ends the evaluation, but a curve without
                // a value at this x gives 0.0 and the run goes on.
                if (curves == nullptr || number >= CurveSet::kCurveCount)
                    return errorValue;
                *top = EvaluateCurve(*top, 0.0, number, *curves);
                break;
            default: // unknown opcode: a program built by hand
                return errorValue;
            }
            break;
        }
    }
    // Values below the top are ignored: "push 1|push 2" gives 2.
    return stack.empty() ? errorValue : stack.back();
}

int RPNCalculator::GetReadVariables(Handle* handle, std::vector<int>& ids)
{
    // The ids are those RegisterVariable returned while compiling, in order of first use.
    return AppendOperands(handle, kRPNOpPushVar, ids);
}

int RPNCalculator::GetWrittenVariables(Handle* handle, std::vector<int>& ids)
{
    return AppendOperands(handle, kRPNOpPopVar, ids);
}

bool RPNCalculator::IsEmpty(Handle* handle)
{
    return handle == nullptr || !*handle || (*handle)->instructions.empty();
}

bool RPNCalculator::SetRegister0(Handle* handle, double value)
{
    // Register 0 can carry an input into the formula, which reads it with "pushreg 0"; set it
    // before Evaluate.
    if (handle == nullptr || !*handle)
        return false;
    (*handle)->registers[0] = value;
    return true;
}
