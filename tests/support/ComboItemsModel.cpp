/*
 * Keeps the items in a vector and adds one word to the log after each edit that succeeds. An index
 * in the log is therefore the one valid at that moment, after the earlier edits.
 */
#include "support/ComboItemsModel.h"

#include <stdexcept>

namespace testsupport
{
ComboItemsModel::ComboItemsModel(const std::vector<wxString>& texts)
{
    for (const wxString& text : texts)
        m_items.push_back({text, std::nullopt});
}

void ComboItemsModel::SetNumber(size_t index, int32_t number)
{
    // at() throws on a bad index before the log grows.
    m_items.at(index).number = number;
    m_edits.push_back("set" + std::to_string(index));
}

void ComboItemsModel::Insert(size_t index, const wxString& text, int32_t number)
{
    // An index equal to the size is allowed and appends.
    if (index > m_items.size())
        throw std::out_of_range("insert past the end");
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), Item{text, number});
    m_edits.push_back("ins" + std::to_string(index));
}

void ComboItemsModel::Delete(size_t index)
{
    // Here the size itself is refused, as no item stands there.
    if (index >= m_items.size())
        throw std::out_of_range("delete past the end");
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    m_edits.push_back("del" + std::to_string(index));
}

std::string ComboItemsModel::Describe() const
{
    std::string text;
    for (const Item& item : m_items)
    {
        if (!text.empty())
            text += ",";
        text += item.text.utf8_string() + "=" + (item.number ? std::to_string(*item.number) : "?");
    }
    return text;
}
} // namespace testsupport
