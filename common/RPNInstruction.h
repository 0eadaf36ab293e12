#pragma once

// Operation codes of compiled RPN programs.
enum RPNOpcode : int
{
    RPNOpClearStack = 0,
    RPNOpAbs = 1,
    RPNOpAdd = 2,
    RPNOpCall = 3,
    RPNOpCos = 4,
    RPNOpDivide = 5,
    RPNOpErrorValue = 6,
    RPNOpExp = 7,
    RPNOpInv = 8,
    RPNOpLog = 9,
    RPNOpLn = 10,
    RPNOpMultiply = 11,
    RPNOpPop = 12,
    RPNOpPopReg = 13,
    RPNOpPopVar = 14,
    RPNOpPow = 15,
    RPNOpPush = 16,
    RPNOpPushVar = 17,
    RPNOpPushReg = 18,
    RPNOpPi = 19,
    RPNOpE = 20,
    RPNOpRet = 21,
    RPNOpSubtract = 22,
    RPNOpSin = 23,
    RPNOpSqr = 24,
    RPNOpSqrt = 25,
    RPNOpSwap = 26,
    RPNOpTan = 27,
    RPNOpSpline = 28,
};

// One compiled statement. operand: register or curve number, variable id, or 0;
// value: the number of push and errorvalue, else 0.0.
struct RPNInstruction
{
    int opcode = 0;
    int operand = 0;
    double value = 0.0;
};
