/*
 * Keeps three dependent lists, loads, machines and powers, with one selected index each. A choice
 * at one level refills the lists below it from the items and resets their selection to the first
 * entry: SetItems leads to FillMachines, and that to FillPowers. An index out of range changes
 * nothing.
 */
#include "service/core/AmortisationLists.h"

#include <algorithm>
#include <utility>

AmortisationLists::AmortisationLists(std::vector<AmortisationChoice> items)
{
    SetItems(std::move(items));
}

void AmortisationLists::SetItems(std::vector<AmortisationChoice> items)
{
    m_items = std::move(items);
    m_loads.clear();
    for (const AmortisationChoice& item : m_items)
    {
        const bool present =
            std::any_of(m_loads.begin(), m_loads.end(),
                        [&item](const wxString& load) { return load.IsSameAs(item.load, false); });
        if (!present)
            m_loads.push_back(item.load);
    }
    m_load = 0;
    FillMachines();
}

void AmortisationLists::SelectLoad(size_t index)
{
    if (index >= m_loads.size())
        return;
    // Set before the refill, which filters by GetLoad().
    m_load = index;
    FillMachines();
}

void AmortisationLists::SelectMachine(size_t index)
{
    if (index >= m_machines.size())
        return;
    m_machine = index;
    FillPowers();
}

void AmortisationLists::SelectPower(size_t index)
{
    if (index < m_powers.size())
        m_power = index;
}

void AmortisationLists::FillMachines()
{
    m_machines.clear();
    const wxString load = GetLoad();
    // With the items Fan/A/1.50 kW, Fan/B/2.20 kW and Pump/A/3.00 kW, the load Fan lists A and B,
    // and FillPowers then offers 1.50 kW for A.
    for (const AmortisationChoice& item : m_items)
        if (item.load == load &&
            std::find(m_machines.begin(), m_machines.end(), item.machine) == m_machines.end())
            m_machines.push_back(item.machine);
    m_machine = 0;
    FillPowers();
}

void AmortisationLists::FillPowers()
{
    m_powers.clear();
    const wxString load = GetLoad();
    const wxString machine = GetMachine();
    for (const AmortisationChoice& item : m_items)
        if (item.load == load && item.machine == machine)
            m_powers.push_back(item.powerText);
    m_power = 0;
}

std::vector<AmortisationChoice> AmortisationLists::FindSelected() const
{
    std::vector<AmortisationChoice> found;
    // There is no full selection while one of the lists is empty.
    if (m_loads.empty() || m_machines.empty() || m_powers.empty())
        return found;
    const wxString load = GetLoad();
    const wxString machine = GetMachine();
    const wxString power = GetPower();
    // Each item that matches all three texts is returned, in item order, so equal power texts give
    // several results.
    for (const AmortisationChoice& item : m_items)
        if (item.load == load && item.machine == machine && item.powerText == power)
            found.push_back(item);
    return found;
}
