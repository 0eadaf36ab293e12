#include "common.wx/base/params/ParameterObjectVectorWriter.h"

#include "common.wx/base/params/ParameterObjectWriter.h"
#include "common/CLocaleGuard.h"

#include <unordered_set>

namespace qzx
{
ParameterObjectVectorWriter::~ParameterObjectVectorWriter() = default;

bool ParameterObjectVectorWriter::Write(const ParameterObjectVector& vector, const ParameterIdList* ids)
{
    CLocaleGuard numeric(LC_NUMERIC);
    if (!Begin())
        return false;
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
    const wxString idText =
        wxString::Format(wxS("#%08lx"), static_cast<unsigned long>(uint32_t(object->GetId())));
    bool result = writer->WriteId(idText) && writer->WriteProperties(object->GetProperties());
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
