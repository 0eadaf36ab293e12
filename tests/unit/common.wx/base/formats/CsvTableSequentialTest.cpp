/*
 * The table collects fields and lines into one text, quoting where needed, and the same object
 * then reads them back in order. ReadFields returns false once no line is left.
 */
#include "common.wx/base/formats/CsvTableSequential.h"

#include <gtest/gtest.h>

TEST(CsvTableSequential, BuildsTheTextAndReadsItBack)
{
    qzx::CsvTableSequential table;
    table.AddField("a");
    table.AddField("b\nc"); // the line end is special in a table
    table.AddField("d,e");
    table.EndLine();
    table.AddField("open");
    table.AddLine(CsvLine("x,y", ",", "\"")); // ends the open line first
    EXPECT_EQ(table.GetText(), "a,\"b\nc\",\"d,e\"\nopen\nx,y\n");

    wxArrayString fields;
    ASSERT_TRUE(table.ReadFields(fields));
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], "b\nc");
    EXPECT_EQ(fields[2], "d,e");
    EXPECT_EQ(table.ReadLine(), "open");
    ASSERT_TRUE(table.ReadFields(fields));
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_TRUE(table.IsAtEnd());
    EXPECT_FALSE(table.ReadFields(fields));
}

TEST(CsvTableSequential, TrailingLineEndsAreNotALine)
{
    qzx::CsvTableSequential table;
    // GetText gives access to the table's own text, so content can be placed there without
    // AddField.
    table.GetText() = "a,b\n\n\n";
    wxArrayString fields;
    ASSERT_TRUE(table.ReadFields(fields));
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_FALSE(table.ReadFields(fields));
}

TEST(CsvTableSequential, SeparatorAndClear)
{
    qzx::CsvTableSequential table;
    table.SetSeparator("\t");
    // With a tab as separator the comma is an ordinary character, so the field is not quoted.
    table.AddField("1,5");
    table.AddField("x");
    EXPECT_EQ(table.GetText(), "1,5\tx");
    table.Clear();
    table.AddField("y");
    EXPECT_EQ(table.GetText(), "y");
}
