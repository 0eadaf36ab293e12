#pragma once
// The start checks of an item that shows a device value: a failed one leaves the item's error
// text, which the item then shows instead of its value.
#include <cstdint>

class ControlItem;

// True when the item has a document; otherwise E1007.
bool CheckItemDocument(ControlItem& item);
// True when the item's document holds the object; otherwise E1008 naming the item's "paramobjid".
// The item must have a document.
bool CheckItemObject(ControlItem& item, uint32_t nativeId);
