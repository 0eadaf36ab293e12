#pragma once
#include <wx/string.h>

#include <cstdint>

namespace qzx
{
class ParameterObject;

// Told when a parameter object is created or one of its properties is added or changed. The
// library calls only OnObjectCreated and OnPropertyChanged and ignores their answers; the spare
// notifications are hooks. Every notification of the base answers true.
class ParameterObjectObserver
{
public:
    virtual ~ParameterObjectObserver();

    virtual bool OnSpare1(int32_t id, ParameterObject* object);
    virtual bool OnSpare2(int32_t id, ParameterObject* object);
    virtual bool OnObjectCreated(int32_t id, ParameterObject* object);
    virtual bool OnPropertyChanged(int32_t id, ParameterObject* object, const wxString& name);
    virtual bool OnSpare3(int32_t id, ParameterObject* object);
    virtual bool OnSpare4(int32_t id, ParameterObject* object);
    virtual bool OnSpare5(int32_t id, ParameterObject* object);
};
} // namespace qzx
