#pragma once
// The program's queries and report texts over a parameter-object vector, and the display of each
// object's value in its display format, run for the fuzz targets that fill vectors from outside input.
class DrevanParameterObjectVector;

namespace qzx
{
class ParameterObjectObserver;
}

namespace fuzzsupport
{
void RunVectorQueries(DrevanParameterObjectVector& vector, qzx::ParameterObjectObserver* observer);
}
