#pragma once
// Where the side bar's move commands take an item, given for every item whether it is listed
// (placeholders are not). Each target is -1 when the command does nothing for the index.
#include <vector>

// The index above the item, skipping placeholders (never above the first item).
int SideBarUpTarget(const std::vector<bool>& listed, int index);
// The index below the item, skipping placeholders (never below the last item).
int SideBarDownTarget(const std::vector<bool>& listed, int index);
int SideBarTopTarget(const std::vector<bool>& listed, int index);
int SideBarBottomTarget(const std::vector<bool>& listed, int index);
// A listed item stands before (after) the index: Up and Top (Down and Bottom) are offered.
bool HasListedItemBefore(const std::vector<bool>& listed, int index);
bool HasListedItemAfter(const std::vector<bool>& listed, int index);
// A listed item stands strictly between the two indices, in either order.
bool HasListedItemBetween(const std::vector<bool>& listed, int first, int second);
