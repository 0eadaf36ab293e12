/*
 * Accepts groups 33 and 34 and no others.
 */
#include "app/core/MotorFilterGroup.h"

bool IsMotorFilterGroup(int group)
{
    return group == 33 || group == 34;
}
