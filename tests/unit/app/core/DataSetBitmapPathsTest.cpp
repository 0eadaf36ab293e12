/*
 * The picture of each of the two data sets is expected below the executable's own folder,
 * independent of the working folder.
 */
#include "app/core/DataSetBitmapPaths.h"

#include "common.wx/base/system/FileUtilities.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

TEST(DataSetBitmapPaths, AreTheImagesInTheResourcesFolder)
{
    EXPECT_EQ(GetDataSet1BitmapPath(), GetExecutableDir() + "/resources/DataSet1.png");
    EXPECT_EQ(GetDataSet2BitmapPath(), GetExecutableDir() + "/resources/DataSet2.png");
}
