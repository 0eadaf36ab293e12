#pragma once

#include <cstdint>

namespace qz
{

// Variable provider of RPNCalculator: resolves the names of a formula to ids at compile time and
// reads and writes the variables by id at evaluation time. The base knows no variables.
class RPNCalcVar
{
public:
    virtual ~RPNCalcVar();

    // Returns the id under which GetValue and SetValue address the variable. The id may be
    // negative for an unknown name; the provider decides at evaluation what it means.
    virtual int RegisterVariable(const char* name);

    virtual double GetValue(int id);

    // True when the value was stored.
    virtual bool SetValue(int id, double value);

    // Spare operation for providers; the calculator never calls it.
    virtual bool Extension(uint32_t a, uint32_t b, uint32_t c);
};

} // namespace qz
