#pragma once
#include <wx/string.h>

#include <cstdint>

// The image of a parameter group, a file name in the "resources" folder: the pseudo groups have
// their own, every other group "group<n>.png".
wxString GetGroupIconFileName(int32_t group);
