/*
 * Maps a group number to an image name: 12 gives "group12.png", while -3 to -1 have fixed names.
 */
#include "app/core/GroupIconFileName.h"

wxString GetGroupIconFileName(int32_t group)
{
    switch (group)
    {
    case -3:
        return "groupdatasetdiff.png";
    case -2:
        return "groupcomparediff.png";
    case -1:
        return "parameter.png";
    default:
        return wxString::Format("group%d.png", static_cast<int>(group));
    }
}
