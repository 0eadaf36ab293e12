/*
 * Gives the abstract object writer its out-of-line virtual destructor.
 */
#include "common.wx/base/params/ParameterObjectWriter.h"

namespace qzx
{
ParameterObjectWriter::~ParameterObjectWriter() = default;
} // namespace qzx
