#pragma once
#include "common.wx/base/widgets/ComboItemList.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{
// The items of a combo box as plain data, with a log of the edits made to them.
class ComboItemsModel : public qzx::ComboItemList
{
public:
    struct Item
    {
        wxString text;
        std::optional<int32_t> number;
    };

    ComboItemsModel() = default;
    // Items without numbers.
    explicit ComboItemsModel(const std::vector<wxString>& texts);

    size_t GetCount() const override { return m_items.size(); }
    wxString GetText(size_t index) const override { return m_items.at(index).text; }
    void SetNumber(size_t index, int32_t number) override;
    void Insert(size_t index, const wxString& text, int32_t number) override;
    void Delete(size_t index) override;

    const std::vector<Item>& Items() const { return m_items; }
    // "A=1,C=3" ("A=?" for an item without a number).
    std::string Describe() const;
    // One word per edit: "set0", "ins1", "del2".
    const std::vector<std::string>& Edits() const { return m_edits; }

private:
    std::vector<Item> m_items;
    std::vector<std::string> m_edits;
};
} // namespace testsupport
