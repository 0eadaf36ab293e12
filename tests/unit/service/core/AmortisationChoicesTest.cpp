/*
 * Follows the amortisation choices from XML to the selection lists, and checks where the files of
 * the edition are looked up. AmortisationChoices turns the XML, from a parsed node or a file, into
 * a flat list of items. AmortisationLists takes these items and derives three dependent lists: the
 * load decides the machines, and load and machine decide the powers. Most tests build their XML
 * with Choice and parse it with Read, while the last one swaps the process-wide service folder
 * function for a temporary folder and puts it back at the end.
 */
#include "service/core/AmortisationChoices.h"
#include "service/core/AmortisationEdition.h"
#include "service/core/AmortisationLists.h"
#include "service/core/ServiceFolder.h"

#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/texts/ResText.h"
#include "support/FileBytes.h"
#include "support/ScopedThreadLocale.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace
{
// One "choice" element: load, type, power, file, machine and load parameter files.
std::string Choice(const char* load, const char* type, const char* power, const char* file = "a.inv",
                   const char* machine = "", const char* loadFile = "")
{
    // The arguments go into the XML unescaped, so they must not contain quotes, ampersands or
    // angle brackets.
    return std::string("<choice load=\"") + load + "\" type=\"" + type + "\" power=\"" + power +
           "\" file=\"" + file + "\" machineparameter=\"" + machine + "\" loadparameter=\"" + loadFile +
           "\"/>";
}

std::vector<AmortisationChoice> Read(const std::string& choices)
{
    const XMLNode root = XMLNode::ParseString(
        wxString::FromUTF8("<Amortisation><Choices>" + choices + "</Choices></Amortisation>"),
        "Amortisation");
    // The items are returned by value, because reader ends with this function.
    AmortisationChoices reader;
    reader.Read(root);
    return reader.GetItems();
}

std::vector<wxString> Texts(std::initializer_list<const char*> texts)
{
    return std::vector<wxString>(texts.begin(), texts.end());
}
} // namespace

TEST(AmortisationChoices, ReadsEveryChoiceWithItsSixAttributesInFileOrder)
{
    // The second choice leaves out the last three arguments, so its parameter files are empty
    // attributes and must come back as empty strings.
    const auto items =
        Read(Choice("Fan", "Radial", "1.5", "f.inv", "m.xml", "l.xml") + Choice("Belt", "Conv", "3"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].load, "Fan");
    EXPECT_EQ(items[0].machine, "Radial");
    EXPECT_DOUBLE_EQ(items[0].power, 1.5);
    EXPECT_EQ(items[0].powerText, "1.50 kW");
    EXPECT_EQ(items[0].file, "f.inv");
    EXPECT_EQ(items[0].machineParameter, "m.xml");
    EXPECT_EQ(items[0].loadParameter, "l.xml");
    EXPECT_EQ(items[1].load, "Belt");
    EXPECT_TRUE(items[1].machineParameter.empty());
}

TEST(AmortisationChoices, NamesAreComparedWithoutRegardToCase)
{
    // Root, elements and attributes all differ in case from the names used elsewhere, and the root
    // still has to match the name passed to ParseString.
    const XMLNode root = XMLNode::ParseString(wxS("<AMORTISATION><choices><CHOICE LOAD=\"x\" Type=\"y\" "
                                                  "POWER=\"2\" FILE=\"f\"/></choices></AMORTISATION>"),
                                              "Amortisation");
    AmortisationChoices reader;
    reader.Read(root);
    ASSERT_EQ(reader.GetItems().size(), 1u);
    EXPECT_EQ(reader.GetItems()[0].machine, "y");
    EXPECT_EQ(reader.GetItems()[0].file, "f");
}

TEST(AmortisationChoices, PowerTextHasTwoDecimalsAndAPointInEveryLocale)
{
    struct Case
    {
        const char* attribute;
        const char* text;
    };
    // Text that is not a finite number as a whole counts as 0: "7,5" must not be read as 7, nor as
    // 7.5 under a German locale. A sign and an exponent are accepted, so "1e2" gives 100.00 kW.
    const Case cases[] = {{"7.5", "7.50 kW"}, {"abc", "0.00 kW"}, {"", "0.00 kW"},    {"7,5", "0.00 kW"},
                          {"nan", "0.00 kW"}, {"inf", "0.00 kW"}, {"-1", "-1.00 kW"}, {"1e2", "100.00 kW"}};
    // Set before the items are read, since both parsing and formatting could pick up a decimal
    // comma. If the system lacks this locale the same texts are expected, and only the failure
    // message differs.
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    for (const Case& c : cases)
    {
        const auto items = Read(Choice("L", "M", c.attribute));
        ASSERT_EQ(items.size(), 1u) << c.attribute;
        EXPECT_EQ(items[0].powerText, c.text) << c.attribute << (german.IsOk() ? " under de_DE" : "");
    }
}

TEST(AmortisationChoices, ResourceReferenceIsResolved)
{
    // The text has to exist before the read, which looks it up by section and key. A reference
    // with an unknown key, as in the type below, stays as text without its "resource:" prefix.
    qzx::ResText text("AOpenDlg", "load test pumps", "Pumps and fans");
    const auto items =
        Read(Choice("resource:Text|AOpenDlg|load test pumps", "resource:Text|AOpenDlg|none", "1"));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].load, "Pumps and fans");
    EXPECT_EQ(items[0].machine, "Text|AOpenDlg|none");
}

TEST(AmortisationChoices, NoChoicesElementGivesNoItems)
{
    AmortisationChoices reader;
    // A choice directly below the root does not count, only those inside a Choices element. The
    // lists built from no items must be empty as well and still answer FindSelected.
    reader.Read(XMLNode::ParseString(
        wxS("<Amortisation><choice load=\"a\" type=\"b\" power=\"1\"/></Amortisation>"), "Amortisation"));
    EXPECT_TRUE(reader.GetItems().empty());
    AmortisationLists lists(reader.GetItems());
    EXPECT_TRUE(lists.GetLoads().empty());
    EXPECT_TRUE(lists.GetMachines().empty());
    EXPECT_TRUE(lists.GetPowers().empty());
    EXPECT_TRUE(lists.FindSelected().empty());
}

TEST(AmortisationChoices, LoadFromFileMissingBrokenAndGood)
{
    testsupport::TempFolder folder;
    AmortisationChoices reader;
    wxString error;
    // A missing file is no error: Load succeeds with no items and leaves the error text empty.
    EXPECT_TRUE(reader.Load(wxString::FromUTF8(folder.File("none.xml")), &error));
    EXPECT_TRUE(reader.GetItems().empty());
    EXPECT_TRUE(error.empty());

    const std::string broken = folder.File("broken.xml");
    ASSERT_TRUE(
        testsupport::WriteFileBytes(broken, "<Amortisation>\n  <Choices>\n  </Choice>\n</Amortisation>\n"));
    EXPECT_FALSE(reader.Load(wxString::FromUTF8(broken), &error));
    EXPECT_TRUE(reader.GetItems().empty());
    EXPECT_TRUE(error.StartsWith("E1001 Error in line 3, column ")) << error;
    EXPECT_NE(error.Find(wxString::FromUTF8(broken)), wxNOT_FOUND);

    const std::string good = folder.File("good.xml");
    ASSERT_TRUE(testsupport::WriteFileBytes(good, "<?xml version=\"1.0\"?><Amortisation><Choices>" +
                                                      Choice("a", "b", "2") + "</Choices></Amortisation>"));
    // The failed load left its text in error, so it is emptied here to show that a good load
    // writes none.
    error.clear();
    EXPECT_TRUE(reader.Load(wxString::FromUTF8(good), &error));
    EXPECT_EQ(reader.GetItems().size(), 1u);
    EXPECT_TRUE(error.empty());
}

TEST(AmortisationLists, LoadsWithoutDoublesRegardlessOfCaseMachinesExactlyPowersAlways)
{
    // "FAN" merges into the first spelling "Fan" in the load list, but machines are collected by
    // the exact load name, so "Axial" is missing below. "Radial" and "radial" remain two machines.
    // Powers are never merged, which is why 3.00 kW appears twice.
    AmortisationLists lists(Read(Choice("Fan", "Radial", "1.5") + Choice("FAN", "Axial", "2") +
                                 Choice("Fan", "Radial", "3") + Choice("Fan", "Radial", "3") +
                                 Choice("Fan", "radial", "4") + Choice("Belt", "Conveyor", "5.5")));
    EXPECT_EQ(lists.GetLoads(), Texts({"Fan", "Belt"}));
    EXPECT_EQ(lists.GetLoad(), "Fan");
    // "FAN" is no entry of its own and its machine is not one of "Fan"'s.
    EXPECT_EQ(lists.GetMachines(), Texts({"Radial", "radial"}));
    EXPECT_EQ(lists.GetMachine(), "Radial");
    EXPECT_EQ(lists.GetPowers(), Texts({"1.50 kW", "3.00 kW", "3.00 kW"}));
    EXPECT_EQ(lists.GetPower(), "1.50 kW");

    // Index 1 is the first of two equal powers. FindSelected goes by the selected texts and not by
    // position, so it returns both choices.
    lists.SelectPower(1);
    ASSERT_EQ(lists.FindSelected().size(), 2u);
    EXPECT_EQ(lists.FindSelected()[0].powerText, "3.00 kW");

    // Another machine refills the powers and sets their selection back from 1 to 0.
    lists.SelectMachine(1);
    EXPECT_EQ(lists.GetPowers(), Texts({"4.00 kW"}));
    EXPECT_EQ(lists.GetPowerSelection(), 0u);
}

TEST(AmortisationLists, LoadChangeRefillsMachinesAndPowersWithFirstEntriesSelected)
{
    AmortisationLists lists(Read(Choice("Fan", "Radial", "1.5") + Choice("Fan", "Axial", "2") +
                                 Choice("Fan", "Axial", "2.2") + Choice("Belt", "Conveyor", "5.5") +
                                 Choice("Belt", "Roller", "7.5") + Choice("Belt", "Conveyor", "11")));
    // Moves both selections off 0, so that the load change below has something to reset.
    lists.SelectMachine(1);
    lists.SelectPower(1);
    EXPECT_EQ(lists.GetPower(), "2.20 kW");

    lists.SelectLoad(1);
    EXPECT_EQ(lists.GetLoad(), "Belt");
    EXPECT_EQ(lists.GetMachines(), Texts({"Conveyor", "Roller"}));
    EXPECT_EQ(lists.GetMachineSelection(), 0u);
    // The two Conveyor choices are not neighbours in the file, yet they share one machine entry
    // and both powers are found.
    EXPECT_EQ(lists.GetPowers(), Texts({"5.50 kW", "11.00 kW"}));
    EXPECT_EQ(lists.GetPowerSelection(), 0u);

    // Out of range: nothing changes.
    lists.SelectLoad(7);
    // An index past the end must be ignored and not clamped, and it must not reset the dependent
    // lists either.
    lists.SelectMachine(7);
    lists.SelectPower(7);
    EXPECT_EQ(lists.GetLoad(), "Belt");
    EXPECT_EQ(lists.GetMachine(), "Conveyor");
    EXPECT_EQ(lists.GetPower(), "5.50 kW");
    ASSERT_EQ(lists.FindSelected().size(), 1u);
    EXPECT_DOUBLE_EQ(lists.FindSelected()[0].power, 5.5);
}

TEST(AmortisationEdition, FilesLieInCustom1OfTheServiceFolderAndHelpFallsBackToEnglish)
{
    testsupport::TempFolder folder;
    const wxString root = wxString::FromUTF8(folder.Path());
    // The installed function is global state, so the previous one is kept for the last line of the
    // test. The lambda holds its own copy of root.
    const ServiceFolderFunction previous = InstallServiceFolder([root] { return root; });
    EXPECT_EQ(GetEditionFilePath("choices.xml"), root + "/custom1/choices.xml");
    EXPECT_EQ(GetEditionFilePath("help/a.html"), root + "/custom1/help/a.html");
    EXPECT_TRUE(FindEditionHelpPage("de_DE").empty());
    // wxPATH_MKDIR_FULL creates custom1 along with help, which the pages written below need.
    ASSERT_TRUE(wxFileName::Mkdir(root + "/custom1/help", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));

    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("custom1/help/amortisation.en.html"), "en"));
    // Only the English page exists at this point, so German falls back to it. Once the de_DE page
    // is written, it takes precedence.
    EXPECT_EQ(FindEditionHelpPage("de_DE"), root + "/custom1/help/amortisation.en.html");
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File("custom1/help/amortisation.de_DE.html"), "de"));
    EXPECT_EQ(FindEditionHelpPage("de_DE"), root + "/custom1/help/amortisation.de_DE.html");
    // There is no page named after en_US, so this language ends at the "en" page too.
    EXPECT_EQ(FindEditionHelpPage("en_US"), root + "/custom1/help/amortisation.en.html");
    InstallServiceFolder(previous);
}
