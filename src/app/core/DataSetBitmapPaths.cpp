/*
 * Resolves two fixed image names to full paths through GetResourceFilePath.
 */
#include "app/core/DataSetBitmapPaths.h"

#include "common.wx/base/system/FileUtilities.h"

wxString GetDataSet1BitmapPath()
{
    return GetResourceFilePath(wxS("DataSet1.png"));
}

wxString GetDataSet2BitmapPath()
{
    return GetResourceFilePath(wxS("DataSet2.png"));
}
