#pragma once
#include "common.wx/base/params/ParameterObjectVector.h"

namespace qzx
{
class ParameterObjectWriter;

// Walks a vector and hands each object to an object writer. Write switches the calling thread's
// numeric locale to "C" for its duration.
class ParameterObjectVectorWriter
{
public:
    virtual ~ParameterObjectVectorWriter();

    // Writes, in vector order, every object whose id is listed (all for null); stops after the
    // first object that failed.
    virtual bool Write(const ParameterObjectVector& vector, const ParameterIdList* ids = nullptr);
    virtual bool Begin();
    // A new object writer, owned by this writer until EndObject; the base gives null.
    virtual ParameterObjectWriter* BeginObject();
    // Begin, the id as "#%08lx" of the 32-bit id, the properties, End.
    virtual bool WriteObject(const ParameterObject* object, ParameterObjectWriter* writer);
    virtual bool EndObject(ParameterObjectWriter* writer);
    virtual bool End();
};
} // namespace qzx
