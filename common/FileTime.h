#pragma once
#include <chrono>
#include <cstdint>

// File times: the count of 100 ns intervals since 1601-01-01 UTC.

// The file time of the Unix epoch, 1970-01-01 UTC.
constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;

// The current system time (UTC) as a file time.
uint64_t GetSystemTimeFileTime();

uint64_t FileTimeFromTimePoint(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point TimePointFromFileTime(uint64_t fileTime);
