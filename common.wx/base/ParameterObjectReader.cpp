/*
 * Defines the defaulted destructor here, out of line from its class.
 */
#include "common.wx/base/ParameterObjectReader.h"

namespace qzx
{
ParameterObjectReader::~ParameterObjectReader() = default;
} // namespace qzx
