#pragma once
// The three lists of the amortisation dialog (load, machine, power) over the edition's choices,
// with their selections: loads without doubles (compared without regard to case), the machines
// of the selected load, the powers of the selected load and machine.
#include "service/core/AmortisationChoices.h"

#include <vector>

class AmortisationLists
{
public:
    explicit AmortisationLists(std::vector<AmortisationChoice> items = {});

    // Refills all three lists and selects their first entries.
    void SetItems(std::vector<AmortisationChoice> items);
    // A selection refills the lists below it and selects their first entries; an index out of
    // range is ignored.
    void SelectLoad(size_t index);
    void SelectMachine(size_t index);
    void SelectPower(size_t index);

    const std::vector<wxString>& GetLoads() const { return m_loads; }
    const std::vector<wxString>& GetMachines() const { return m_machines; }
    const std::vector<wxString>& GetPowers() const { return m_powers; }
    // The selected texts; empty for an empty list.
    wxString GetLoad() const { return Selected(m_loads, m_load); }
    wxString GetMachine() const { return Selected(m_machines, m_machine); }
    wxString GetPower() const { return Selected(m_powers, m_power); }
    size_t GetLoadSelection() const { return m_load; }
    size_t GetMachineSelection() const { return m_machine; }
    size_t GetPowerSelection() const { return m_power; }

    // The items whose load, machine and power texts equal the selection, in file order.
    std::vector<AmortisationChoice> FindSelected() const;
    const std::vector<AmortisationChoice>& GetItems() const { return m_items; }

private:
    static wxString Selected(const std::vector<wxString>& list, size_t index)
    {
        return index < list.size() ? list[index] : wxString();
    }
    void FillMachines();
    void FillPowers();

    std::vector<AmortisationChoice> m_items;
    std::vector<wxString> m_loads;
    std::vector<wxString> m_machines;
    std::vector<wxString> m_powers;
    size_t m_load = 0;
    size_t m_machine = 0;
    size_t m_power = 0;
};
