#pragma once
#include "common/RPNCalcVar.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace qzx
{
class ParameterObjectVector;

// Lets formulas read and write parameter-object properties. A variable name is an object id
// (decimal, "0x" hexadecimal or leading "0" octal), optionally followed by ":" and a property name
// ("value" when there is none). The variable id is the index into the list of registered names.
class ParameterObjectRPNCalcVar : public qz::RPNCalcVar
{
public:
    // The vector must outlive the bridge.
    explicit ParameterObjectRPNCalcVar(ParameterObjectVector& vector) : m_vector(vector) {}

    // The index of the new variable, or -1 when the id part is not a whole 32-bit number.
    int RegisterVariable(const char* name) override;
    // The property as a double (converting read); 0.0 for an unknown index or object.
    double GetValue(int id) override;
    // Stores a "double" with AssignOrAdd; false for an unknown index or object.
    bool SetValue(int id, double value) override;

    // The object id of a variable; 0 for an unknown index.
    uint32_t GetIdAt(int id) const;
    size_t GetVariableCount() const { return m_variables.size(); }

private:
    struct Variable
    {
        uint32_t objectId;
        wxString property;
    };

    const Variable* At(int id) const;

    ParameterObjectVector& m_vector;
    std::vector<Variable> m_variables;
};
} // namespace qzx
