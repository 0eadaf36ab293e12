#pragma once

// Operation codes of compiled RPN programs.
enum RPNOpcode : int
{
    kRPNOpClearStack = 0,
    kRPNOpAbs = 1,
    kRPNOpAdd = 2,
    kRPNOpCall = 3,
    kRPNOpCos = 4,
    kRPNOpDivide = 5,
    kRPNOpErrorValue = 6,
    kRPNOpExp = 7,
    kRPNOpInv = 8,
    kRPNOpLog = 9,
    kRPNOpLn = 10,
    kRPNOpMultiply = 11,
    kRPNOpPop = 12,
    kRPNOpPopReg = 13,
    kRPNOpPopVar = 14,
    kRPNOpPow = 15,
    kRPNOpPush = 16,
    kRPNOpPushVar = 17,
    kRPNOpPushReg = 18,
    kRPNOpPi = 19,
    kRPNOpE = 20,
    kRPNOpRet = 21,
    kRPNOpSubtract = 22,
    kRPNOpSin = 23,
    kRPNOpSqr = 24,
    kRPNOpSqrt = 25,
    kRPNOpSwap = 26,
    kRPNOpTan = 27,
    kRPNOpSpline = 28,
};

// One compiled statement. operand: register or curve number, variable id, or 0;
// value: the number of push and errorvalue, else 0.0.
struct RPNInstruction
{
    int opcode = 0;
    int operand = 0;
    double value = 0.0;
};
