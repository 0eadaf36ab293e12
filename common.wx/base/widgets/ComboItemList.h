#pragma once
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace qzx
{
// The items of a list control, each a text with a number, as ReconcileComboItems edits them.
class ComboItemList
{
public:
    virtual ~ComboItemList() = default;

    virtual size_t GetCount() const = 0;
    virtual wxString GetText(size_t index) const = 0;
    // Gives the item a new number (its old one is dropped).
    virtual void SetNumber(size_t index, int32_t number) = 0;
    virtual void Insert(size_t index, const wxString& text, int32_t number) = 0;
    virtual void Delete(size_t index) = 0;
};
} // namespace qzx
