/*
 * Defines only the destructor; the reading steps are pure virtual.
 */
#include "common.wx/base/params/ParameterObjectReader.h"

namespace qzx
{
ParameterObjectReader::~ParameterObjectReader() = default;
} // namespace qzx
