/*
 * Checks the helpers behind batch runs, mostly with tables of inputs and expected results.
 * PlanDownloads sorts files into firmware steps, download steps and unknown files by comparing
 * their extensions with an ordered list. The other helpers split option text, derive a companion
 * path and format a version number.
 */
#include "frames/core/BatchPlan.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Order matters: files matching the first entry become firmware steps, and the steps follow the
// order of this list.
const wxArrayString& DefaultExtensions()
{
    static const wxArrayString extensions = []
    {
        wxArrayString list;
        for (const char* extension : {"rec", "invdownload", "inv", "invmot"})
            list.Add(extension);
        return list;
    }();
    return extensions;
}

wxArrayString Files(std::initializer_list<const char*> names)
{
    wxArrayString files;
    for (const char* name : names)
        files.Add(name);
    return files;
}

// "f" for a firmware step, "d" for a file download, then the file.
std::vector<std::string> Describe(const DownloadPlan& plan)
{
    // Flattens both lists of the plan into one, so a single comparison covers the kind, the order
    // and the rejected files.
    std::vector<std::string> steps;
    for (const DownloadStep& step : plan.steps)
        steps.push_back(std::string(step.firmware ? "f " : "d ") + step.file.ToStdString());
    for (const wxString& file : plan.unknown)
        steps.push_back("E132 " + file.ToStdString());
    return steps;
}
} // namespace

TEST(BatchPlan, DownloadsRunByKindThenUnknownFiles)
{
    struct Case
    {
        wxArrayString files;
        std::vector<std::string> expected;
    };
    // Files of one kind keep their input order, so 2.inv stays ahead of 1.inv. Matching is
    // case-sensitive, looks only at the last extension, and ignores a dot in a directory name, as
    // dir.inv/file shows.
    const Case cases[] = {
        {Files({"a.inv", "b.rec", "c.invmot", "d.invdownload", "e.txt"}),
         {"f b.rec", "d d.invdownload", "d a.inv", "d c.invmot", "E132 e.txt"}},
        {Files({"A.REC", "x.Inv"}), {"E132 A.REC", "E132 x.Inv"}},
        {Files({"2.inv", "1.rec", "1.inv", "2.rec", "noext", "dir.inv/file"}),
         {"f 1.rec", "f 2.rec", "d 2.inv", "d 1.inv", "E132 noext", "E132 dir.inv/file"}},
        {Files({"/data/p.v1.invmot", "q.tar.inv"}), {"d q.tar.inv", "d /data/p.v1.invmot"}},
        {Files({}), {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Describe(PlanDownloads(test.files, DefaultExtensions())), test.expected);
}

TEST(BatchPlan, BrandExtensionsReplaceTheDefaultsAndAnEmptyOneMatchesNothing)
{
    // The empty entry keeps its place, so mot is still the fourth kind. It must not catch "c",
    // which has no extension.
    wxArrayString extensions = Files({"rec", "dl", "", "mot"});
    EXPECT_EQ(Describe(PlanDownloads(Files({"a.mot", "b.dl", "c", "d.inv"}), extensions)),
              (std::vector<std::string>{"d b.dl", "d a.mot", "E132 c", "E132 d.inv"}));
}

TEST(BatchPlan, UpdateOptionSplitsAtTheFirstSemicolon)
{
    struct Case
    {
        const char* text;
        const char* version;
        const char* file;
    };
    // Without a semicolon the whole text is the file and the version is empty, the same result as
    // for a leading semicolon.
    const Case cases[] = {
        {"04.12;fw.rec", "04.12", "fw.rec"}, {"a;b;c", "a", "b;c"}, {"fw.rec", "", "fw.rec"},
        {";fw.rec", "", "fw.rec"},           {"x;", "x", ""},
    };
    for (const Case& test : cases)
    {
        const UpdateOption option = SplitUpdateOption(test.text);
        EXPECT_EQ(option.version, test.version) << test.text;
        EXPECT_EQ(option.file, test.file) << test.text;
    }
}

TEST(BatchPlan, ExportPrefixesAreTestedInOrder)
{
    struct Case
    {
        const char* text;
        ExportForm form;
        const char* path;
    };
    // Only one prefix is removed, so ":::x" loses "::" and keeps ":x". A single colon is no prefix
    // and stays in the path.
    const Case cases[] = {
        {"::x.xml", ExportForm::kParameterXMLAll, "x.xml"},
        {":#:x.xml", ExportForm::kParameterXMLChanged, "x.xml"},
        {":d:x.invdownload", ExportForm::kUpdateFile, "x.invdownload"},
        {"x.inv", ExportForm::kParameterFile, "x.inv"},
        {":::x", ExportForm::kParameterXMLAll, ":x"},
        {":x.xml", ExportForm::kParameterFile, ":x.xml"},
        {"::", ExportForm::kParameterXMLAll, ""},
    };
    for (const Case& test : cases)
    {
        const ExportTarget target = ParseExportOption(test.text);
        EXPECT_EQ(target.form, test.form) << test.text;
        EXPECT_EQ(target.path, test.path) << test.text;
    }
}

TEST(BatchPlan, CompanionFileReplacesTheLastExtension)
{
    EXPECT_EQ(CompanionFilePath("fw.rec", "invdownload"), "fw.invdownload");
    EXPECT_EQ(CompanionFilePath("/tmp/a.b/fw.v2.rec", "invdownload"), "/tmp/a.b/fw.v2.invdownload");
    // With no extension to replace, the new one is appended.
    EXPECT_EQ(CompanionFilePath("fw", "dl"), "fw.dl");
}

TEST(BatchPlan, VersionTextHasTwoDigitHalves)
{
    // The upper 16 bits go before the dot and the lower 16 after it, both in decimal: 0x40012
    // splits into 4 and 0x12, which is 18.
    EXPECT_EQ(FormatFirmwareVersion(0x40012), "04.18");
    EXPECT_EQ(FormatFirmwareVersion(0x4000C), "04.12");
    // Two digits are a minimum: 0x104 is 260 and 0x64 is 100, and neither is cut.
    EXPECT_EQ(FormatFirmwareVersion(0x1040064), "260.100");
    EXPECT_EQ(FormatFirmwareVersion(0), "00.00");
}
