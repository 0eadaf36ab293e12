/*
 * Supplies neutral defaults: names get id 0, reads give 0.0 and stores are refused until a
 * provider overrides them.
 */
#include "common/RPNCalcVar.h"

namespace qz
{

RPNCalcVar::~RPNCalcVar() = default;

int RPNCalcVar::RegisterVariable(const char* name)
{
    return 0;
}

double RPNCalcVar::GetValue(int id)
{
    return 0.0;
}

bool RPNCalcVar::SetValue(int id, double value)
{
    return false;
}

bool RPNCalcVar::Extension(uint32_t a, uint32_t b, uint32_t c)
{
    return false;
}

} // namespace qz
