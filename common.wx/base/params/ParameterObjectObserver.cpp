/*
 * Gives the notifications empty default bodies, so a derived observer overrides only those it
 * needs.
 */
#include "common.wx/base/params/ParameterObjectObserver.h"

namespace qzx
{
ParameterObjectObserver::~ParameterObjectObserver() = default;

bool ParameterObjectObserver::OnSpare1(int32_t, ParameterObject*)
{
    return true;
}

bool ParameterObjectObserver::OnSpare2(int32_t, ParameterObject*)
{
    return true;
}

// CreateObject calls this once the object can be found in the vector.
bool ParameterObjectObserver::OnObjectCreated(int32_t, ParameterObject*)
{
    return true;
}

// ParameterObject::SetProperty calls this only when its map reports a modification.
bool ParameterObjectObserver::OnPropertyChanged(int32_t, ParameterObject*, const wxString&)
{
    return true;
}

bool ParameterObjectObserver::OnSpare3(int32_t, ParameterObject*)
{
    return true;
}

bool ParameterObjectObserver::OnSpare4(int32_t, ParameterObject*)
{
    return true;
}

bool ParameterObjectObserver::OnSpare5(int32_t, ParameterObject*)
{
    return true;
}
} // namespace qzx
