/*
 * Defines the defaulted destructor here, out of line from its class.
 */
#include "common.wx/base/ParameterObjectWriter.h"

namespace qzx
{
ParameterObjectWriter::~ParameterObjectWriter() = default;
} // namespace qzx
