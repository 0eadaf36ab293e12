/*
 * Holds the ratios in a function-local static, so static initialisers elsewhere can add to it
 * before main.
 */
#include "GuiBenchRatios.h"

std::vector<GuiBenchRatio>& GuiBenchRatios()
{
    static std::vector<GuiBenchRatio> ratios;
    return ratios;
}

bool AddGuiBenchRatio(const std::string& benchmark, const std::string& yardstick, double goal)
{
    GuiBenchRatios().push_back({benchmark, yardstick, goal});
    return true;
}
