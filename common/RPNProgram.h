#pragma once

#include "common/RPNInstruction.h"

#include <array>
#include <vector>

// A compiled RPN program: what an RPNCalculator handle holds.
struct RPNProgram
{
    static constexpr int kRegisterCount = 32;

    int errorColumn = 0;    // column, from 1, of the last compile error within its statement
    int errorStatement = 0; // statement, from 1, of the last compile error
    std::vector<RPNInstruction> instructions;
    std::array<double, kRegisterCount> registers{}; // kept from one evaluation to the next
};
