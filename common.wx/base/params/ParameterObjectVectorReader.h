#pragma once
#include "common.wx/base/params/ParameterObjectVector.h"

namespace qzx
{
class ParameterObjectReader;

// Fills a vector from stored objects, one object reader per object. Read switches the calling
// thread's numeric locale to "C" for its duration.
class ParameterObjectVectorReader
{
public:
    virtual ~ParameterObjectVectorReader();

    // Creates each stored object (one already present is filled further), sets its "value" from
    // a stored type and value, then reads its properties. Stops with false at an object whose id
    // does not begin with "#"; objects read before stay.
    virtual bool Read(ParameterObjectVector& vector);
    virtual bool Begin();
    // The reader of the next stored object (kept by this reader), or null at the end; the base gives null.
    virtual ParameterObjectReader* NextObject();
    virtual bool EndObject(ParameterObjectReader* reader);
    virtual bool End();
};
} // namespace qzx
