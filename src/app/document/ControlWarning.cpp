/*
 * Holds one replaceable function that asks the question; while none is installed the answer is
 * 5101, which differs from the accepting 5106.
 */
#include "app/document/ControlWarning.h"

#include <utility>

namespace
{
constexpr int kRefused = 5101;

ControlWarningFunction& Installed()
{
    static ControlWarningFunction function;
    return function;
}
} // namespace

ControlWarningFunction InstallControlWarning(ControlWarningFunction function)
{
    return std::exchange(Installed(), std::move(function));
}

int AskControlWarning(wxWindow* parent)
{
    return Installed() ? Installed()(parent) : kRefused;
}
