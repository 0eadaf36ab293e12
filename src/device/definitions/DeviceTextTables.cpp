/*
 * Holds the error, state and group texts in one shared instance that file readers fill and lookups
 * query. Error and state texts sit in arrays indexed by number, group names in a list of pairs
 * searched from the front.
 */
#include "device/definitions/DeviceTextTables.h"

DeviceTextTables& DeviceTextTables::Get()
{
    static DeviceTextTables tables;
    return tables;
}

void DeviceTextTables::ResetTexts()
{
    // This also gives the arrays their size. Before the first reset they are empty, so the setters
    // store nothing and the getters return empty texts.
    m_errorTexts.assign(kErrorCount, wxS("?"));
    m_stateTexts.assign(kStateCount, wxS("?"));
}

void DeviceTextTables::SetErrorText(uint32_t number, const wxString& text)
{
    if (number < m_errorTexts.size())
        m_errorTexts[number] = text;
}

wxString DeviceTextTables::GetErrorText(uint32_t number) const
{
    return number < m_errorTexts.size() ? m_errorTexts[number] : wxString();
}

void DeviceTextTables::SetStateText(uint32_t state, const wxString& text)
{
    if (state < m_stateTexts.size())
        m_stateTexts[state] = text;
}

wxString DeviceTextTables::GetStateText(uint32_t state) const
{
    return state < m_stateTexts.size() ? m_stateTexts[state] : wxString();
}

void DeviceTextTables::SetGroupName(uint32_t group, const wxString& name)
{
    // Replacing in place keeps the position of the group in the list.
    for (auto& entry : m_groupNames)
        if (entry.first == group)
        {
            entry.second = name;
            return;
        }
    m_groupNames.emplace_back(group, name);
}

wxString DeviceTextTables::GetGroupName(uint32_t group) const
{
    for (const auto& entry : m_groupNames)
        if (entry.first == group)
            return entry.second;
    return wxString();
}
