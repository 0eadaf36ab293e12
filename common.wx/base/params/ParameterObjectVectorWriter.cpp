/*
 * Walks a parameter vector in order and passes each selected object through BeginObject,
 * WriteObject and EndObject, between one Begin and one End. BeginObject is where a subclass
 * supplies the object writer; with the base's null, WriteObject fails and the walk stops at the
 * first selected object.
 */
#include "common.wx/base/params/ParameterObjectVectorWriter.h"

#include "common.wx/base/params/ParameterObjectWriter.h"
#include "common/CLocaleGuard.h"

#include <unordered_set>

namespace qzx
{
namespace
{
// "#" and the id as eight lower-case hexadecimal digits.
wxString IdText(uint32_t id)
{
    // There is no room for a terminator, so the length is passed on explicitly. Digits are filled
    // from the right: 31 gives "#0000001f".
    wxChar text[9];
    text[0] = '#';
    for (int i = 8; i >= 1; --i, id >>= 4)
        text[i] = wxS("0123456789abcdef")[id & 0xF];
    return wxString(text, 9);
}
} // namespace

ParameterObjectVectorWriter::~ParameterObjectVectorWriter() = default;

bool ParameterObjectVectorWriter::Write(const ParameterObjectVector& vector, const ParameterIdList* ids)
{
    CLocaleGuard numeric(LC_NUMERIC);
    if (!Begin())
        return false;
    // Duplicate ids in the list have no effect, and an empty list selects nothing, unlike null.
    std::unordered_set<int32_t> wanted;
    if (ids)
        wanted.insert(ids->begin(), ids->end());
    bool result = true;
    for (size_t i = 0; i < vector.GetCount(); ++i)
    {
        const ParameterObject* object = vector.GetAt(i);
        if (ids && !wanted.count(object->GetId()))
            continue;
        ParameterObjectWriter* writer = BeginObject();
        result = WriteObject(object, writer);
        // Comes before the result is tested, so that the object writer is handed back after a
        // failure too.
        EndObject(writer);
        if (!result)
            break;
    }
    if (!End())
        result = false;
    return result;
}

bool ParameterObjectVectorWriter::Begin()
{
    return true;
}

ParameterObjectWriter* ParameterObjectVectorWriter::BeginObject()
{
    return nullptr;
}

bool ParameterObjectVectorWriter::WriteObject(const ParameterObject* object, ParameterObjectWriter* writer)
{
    if (!object || !writer)
        return false;
    if (!writer->Begin())
        return false;
    bool result = writer->WriteId(IdText(static_cast<uint32_t>(object->GetId()))) &&
                  writer->WriteProperties(object->GetProperties());
    if (!writer->End())
        result = false;
    return result;
}

bool ParameterObjectVectorWriter::EndObject(ParameterObjectWriter*)
{
    return true;
}

bool ParameterObjectVectorWriter::End()
{
    return true;
}
} // namespace qzx
