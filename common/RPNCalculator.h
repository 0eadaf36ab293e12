#pragma once

#include "common/RPNCalcVar.h"
#include "common/RPNProgram.h"

#include <memory>
#include <vector>

class CurveSet;

// Compiles reverse-Polish formulas into programs and evaluates them. A program lives in a
// handle that is either empty or owns it; every operation takes the handle's address.
//
// Text: statements separated by "|"; a statement is empty, a comment (first non-blank ";",
// up to and including the next "|"), or one keyword with its operand. Numbers are read with
// a decimal point whatever the caller's locale.
class RPNCalculator
{
public:
    using Handle = std::unique_ptr<RPNProgram>;

    // Puts a new empty program into the handle (it stays empty when memory runs out).
    static void Create(Handle* handle);
    // Frees the program; the handle becomes empty.
    static void Destroy(Handle* handle);

    // Appends the compiled statements to the program. On an error the statement and column
    // are stored in the program and the instructions compiled before it stay. A null provider
    // acts as the base qz::RPNCalcVar.
    static bool Compile(Handle* handle, qz::RPNCalcVar* provider, const char* text);

    // Runs the program; never fails: NaN for an empty handle, the formula's error value when a
    // run stops. A null provider acts as the base qz::RPNCalcVar; "spline" stops without curves.
    static double Evaluate(Handle* handle, qz::RPNCalcVar* provider, CurveSet* curves);

    // Append the variable ids of "pushvar" / "popvar" in program order, skipping ids the list
    // holds already; return how many were appended.
    static int GetReadVariables(Handle* handle, std::vector<int>& ids);
    static int GetWrittenVariables(Handle* handle, std::vector<int>& ids);

    // True when the handle is empty or the program has no instruction.
    static bool IsEmpty(Handle* handle);

    // Stores x for formulas y = f(x), read with "pushreg 0".
    static bool SetRegister0(Handle* handle, double value);
};
