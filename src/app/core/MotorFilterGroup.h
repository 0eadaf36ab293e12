#pragma once
// The filter groups whose parameters make up a motor-parameter file.

bool IsMotorFilterGroup(int group);
