// RPN formulas: compiled with the parameter-object variable provider and evaluated over a
// parameter-object vector and a curve set. Input: the formula, then (after zero bytes) point
// texts of curves 0, 1, ...; a second formula after a "\n" in the first is appended to the program.
#include "common.wx/base/params/ParameterObjectRPNCalcVar.h"
#include "common.wx/base/params/ParameterObjectVector.h"
#include "common/CurveSet.h"
#include "common/RPNCalculator.h"
#include "support/FuzzEnvironment.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }
    const std::string& text = parts[0];
    const size_t newline = text.find('\n');
    const std::string first = text.substr(0, newline);
    const std::string second = newline == std::string::npos ? std::string() : text.substr(newline + 1);

    CurveSet curves;
    for (size_t i = 1; i < parts.size() && i <= CurveSet::kCurveCount; ++i)
        SetCurvePoints(uint32_t(i - 1), wxString::FromUTF8(parts[i]).wc_str(), curves);

    qzx::ParameterObjectVector vector;
    vector.CreateAndSetProperty(1, wxS("value"), wxVariant(2.5), SetMode::AssignOrAdd);
    vector.CreateAndSetProperty(0x20001, wxS("value"), wxVariant(wxS("12")), SetMode::AssignOrAdd);
    qzx::ParameterObjectRPNCalcVar variables(vector);

    RPNCalculator::Handle program;
    RPNCalculator::Create(&program);
    RPNCalculator::Compile(&program, &variables, first.c_str());
    if (!second.empty())
        RPNCalculator::Compile(&program, &variables, second.c_str());

    std::vector<int> ids;
    RPNCalculator::GetReadVariables(&program, ids);
    RPNCalculator::GetWrittenVariables(&program, ids);
    RPNCalculator::IsEmpty(&program);
    for (double x : {0.0, 1.5, -1e300})
    {
        RPNCalculator::SetRegister0(&program, x);
        RPNCalculator::Evaluate(&program, &variables, &curves);
    }
    RPNCalculator::Evaluate(&program, nullptr, nullptr);
    RPNCalculator::Destroy(&program);
    return 0;
}
