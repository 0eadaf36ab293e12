#pragma once
// Questions the document asks its parameter objects: ids by kind, writable ids, the display order
// by group, value texts and which function-selection parameters point at each input.
#include "device/records/NativeIDList.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

namespace qzx
{
class ParameterObjectObserver;
class ParameterObjectVector;
} // namespace qzx

// Kind that CollectWritableIDs reads as "every kind".
constexpr uint32_t kAnyKind = 9999;

// Selection modes of CollectWritableIDs.
namespace WritableSelection
{
constexpr int kAll = 0;
constexpr int kAnyModified = 1;   // some property marked modified
constexpr int kValueModified = 3; // "value" or "value_2" marked modified
} // namespace WritableSelection

bool HasObjectOfKind(const qzx::ParameterObjectVector& vector, uint32_t kind);
// An object of the kind with at least one property marked modified.
bool HasModifiedObjectOfKind(const qzx::ParameterObjectVector& vector, uint32_t kind);
// Adds every kind-13 id, in vector order, without duplicates.
void CollectKind13NativeIDs(const qzx::ParameterObjectVector& vector, NativeIDList& list);
// Adds, in vector order and without duplicates, the ids of the kind (every kind for kAnyKind) whose
// "pwl_wr" (255 when absent) is at most the level and that the selection mode keeps.
void CollectWritableIDs(const qzx::ParameterObjectVector& vector, NativeIDList& list, uint8_t level,
                        uint32_t kind, int mode);

// The labels, in vector order, of the objects whose "pwl_rd" (0 when absent) is below 5; kinds 11,
// 15 and 19 are left out.
wxArrayString BuildReadableLabelList(const qzx::ParameterObjectVector& vector);

// "filter_group" x 1000 + "group_index" when the object has both, else 0.
uint32_t GroupOrderKey(const qzx::ParameterObjectVector& vector, NativeID id);
// The in list ordered by ascending GroupOrderKey, equal keys in input order, replaces the out list.
void MergeIDsByGroupOrder(const qzx::ParameterObjectVector& vector, NativeIDList& out,
                          const NativeIDList& in);

// The text of the object's "value" (truncated toward zero) in its "value_table"; the default when
// the object, the table or the entry is missing.
wxString FormatValueTableText(NativeID id, const qzx::ParameterObjectVector& vector,
                              const wxString& defaultText);
// The same in its "ethercat_data_types".
wxString GetEtherCatDataType(NativeID id, const qzx::ParameterObjectVector& vector,
                             const wxString& defaultText);

// Sets "infotext" of each status object to the names of the function-selection parameters (5, 7,
// 41, 53) whose value text equals its label, joined by ", ".
void AnnotateStatusTexts(qzx::ParameterObjectVector& vector, qzx::ParameterObjectObserver* observer);
