/*
 * Computes where an item may move in a list of flags, one per entry. The target functions check
 * the index through IsValid and answer -1 for no move. The HasListed functions clamp their range
 * instead, so an index outside the list is accepted.
 */
#include "frames/core/SideBarOrder.h"

#include <algorithm>

namespace
{
int Count(const std::vector<bool>& listed)
{
    return static_cast<int>(listed.size());
}

bool IsValid(const std::vector<bool>& listed, int index)
{
    // A single entry has nowhere to go, hence the count above 1.
    return index >= 0 && index < Count(listed) && Count(listed) > 1;
}
} // namespace

int SideBarUpTarget(const std::vector<bool>& listed, int index)
{
    if (!IsValid(listed, index) || index == 0)
        return -1;
    int target = index - 1;
    // The loop ends at index 0 without testing it: from 2 in {false, false, true} the target is 0,
    // a placeholder.
    while (target > 0 && !listed[static_cast<size_t>(target)])
        --target;
    return target;
}

int SideBarDownTarget(const std::vector<bool>& listed, int index)
{
    const int n = Count(listed);
    if (!IsValid(listed, index) || index + 1 >= n)
        return -1;
    int target = index + 1;
    while (target < n - 1 && !listed[static_cast<size_t>(target)])
        ++target;
    return target;
}

int SideBarTopTarget(const std::vector<bool>& listed, int index)
{
    return IsValid(listed, index) && index > 0 ? 0 : -1;
}

int SideBarBottomTarget(const std::vector<bool>& listed, int index)
{
    return IsValid(listed, index) && index < Count(listed) - 1 ? Count(listed) - 1 : -1;
}

bool HasListedItemBefore(const std::vector<bool>& listed, int index)
{
    const int end = std::min(index, Count(listed));
    for (int i = 0; i < end; ++i)
        if (listed[static_cast<size_t>(i)])
            return true;
    return false;
}

bool HasListedItemAfter(const std::vector<bool>& listed, int index)
{
    for (int i = std::max(index + 1, 0); i < Count(listed); ++i)
        if (listed[static_cast<size_t>(i)])
            return true;
    return false;
}

bool HasListedItemBetween(const std::vector<bool>& listed, int first, int second)
{
    // Both ends are excluded: 4 and 1 give low 2 and high 4, so entries 2 and 3 are tested.
    const int low = std::max(std::min(first, second) + 1, 0);
    const int high = std::min(std::max(first, second), Count(listed));
    for (int i = low; i < high; ++i)
        if (listed[static_cast<size_t>(i)])
            return true;
    return false;
}
