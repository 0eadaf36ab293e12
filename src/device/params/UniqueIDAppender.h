#pragma once
// Appends ids to a list without duplicates, as AddUniqueID does, in constant time per id.
#include "device/records/NativeIDList.h"

#include <unordered_set>

class UniqueIDAppender
{
public:
    // The list must outlive the appender and change only through it meanwhile.
    explicit UniqueIDAppender(NativeIDList& list) : m_list(list), m_present(list.begin(), list.end()) {}

    // True when appended.
    bool Add(NativeID id)
    {
        if (!m_present.insert(id).second)
            return false;
        m_list.push_back(id);
        return true;
    }

private:
    NativeIDList& m_list;
    std::unordered_set<NativeID> m_present;
};
