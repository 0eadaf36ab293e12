#pragma once
#include <string>
#include <vector>

// A benchmark whose time is compared with a yardstick's of the same run.
struct GuiBenchRatio
{
    std::string benchmark;
    std::string yardstick;
    double goal;
};

// Registered by the benchmark files at start-up.
std::vector<GuiBenchRatio>& GuiBenchRatios();
bool AddGuiBenchRatio(const std::string& benchmark, const std::string& yardstick, double goal);
