/*
 * Checks the wildcard string built for file dialogs and the kind number kept with each entry.
 * Entries are joined in the order they were added, each as a description and its patterns, with
 * "|" between the parts and ";" between several patterns. An entry's position in that order is the
 * index by which its kind is asked for.
 */
#include "common.wx/base/system/FileDialogFilter.h"

#include <gtest/gtest.h>

TEST(FileDialogFilter, EntriesJoinDescriptionAndPatterns)
{
    FileDialogFilter filter;
    filter.AddAllFiles();
    filter.AddCsv();
    filter.AddTwoExtensions(0, "Data", "dat", "bin");
    filter.AddThreeExtensions(FileDialogFilter::kKindJpeg, "Photos", "jpg", "jpeg", "jpe");
    EXPECT_EQ(filter.GetWildcard(), "All files (*.*)|*.*|CSV text files (*.csv)|*.csv|"
                                    "Data (*.dat;*.bin)|*.dat;*.bin|"
                                    "Photos (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe");
    EXPECT_EQ(filter.GetKind(3), 17);
    EXPECT_EQ(filter.GetKind(0), 0);
    // The four entries have the indexes 0 to 3. Both 4 and -1 lie outside and give 15, the number
    // the PNG entry has in the next test.
    EXPECT_EQ(filter.GetKind(4), 15); // one past the last entry
    EXPECT_EQ(filter.GetKind(-1), 15);
    EXPECT_EQ(DefaultWildcard(), "All files (*.*)|*.*");
}

TEST(FileDialogFilter, FixedEntriesAndImageTypes)
{
    FileDialogFilter filter;
    filter.AddExcelCsv();
    filter.AddText();
    filter.AddXml();
    for (int type : {1, 11, 13, 15, 17})
        EXPECT_TRUE(filter.AddImageType(type)) << type;
    // A refused type adds no entry: three fixed entries and five image types make the 8 counted
    // next.
    EXPECT_FALSE(filter.AddImageType(2));
    EXPECT_EQ(filter.GetCount(), 8u);
    EXPECT_EQ(filter.GetWildcard(), "Excel CSV (Tab separated) files (*.csv)|*.csv|"
                                    "Text files (*.txt)|*.txt|"
                                    "XML EXtensible Markup Language files (*.xml)|*.xml|"
                                    "BMP Windows bitmap files (*.bmp)|*.bmp|"
                                    "Tagged image file format files (*.tif)|*.tif|"
                                    "GIF files (*.gif)|*.gif|"
                                    "PNG Portable network graphics files (*.png)|*.png|"
                                    "JPG files (*.jpg)|*.jpg");
    const int kinds[] = {0, 0, 0, 1, 11, 13, 15, 17};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(filter.GetKind(i), kinds[i]) << i;
}
