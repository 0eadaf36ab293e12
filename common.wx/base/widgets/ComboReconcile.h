#pragma once
#include "common.wx/base/widgets/ComboItemList.h"

#include <wx/string.h>

namespace qzx
{
// Makes the items follow the value table ("1:A,3:C") in number order, editing them in place:
// an item whose text is the entry's stays, one found further down (ignoring case) is moved up by
// deleting the items before it, else the entry's text is inserted; surplus items are deleted.
// Afterwards item i carries the text (ignoring case) and the number of table entry i.
void ReconcileComboItems(ComboItemList& items, const wxString& valueTable);
} // namespace qzx
