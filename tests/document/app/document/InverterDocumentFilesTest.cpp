/*
 * Checks how an InverterDocument saves and loads its parameter, motor, update and scope files, and
 * the steps around that: choosing objects, asking about differing data sets, stamping the user
 * level, parsing the firmware version and clearing change marks. The fixture fills a document with
 * objects that each meet one selection rule. Tests save into a temporary folder, then read the
 * stored ids with StoredIds or load the file into a second document and compare the two. The
 * expected lists depend on the access level in the fake services and on the order in which Fill
 * creates the objects.
 */
#include "app/document/DifferentDataSetsQuestion.h"
#include "app/document/InverterDocument.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/EncodedFile.h"
#include "common.wx/base/formats/ScopeFile.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/ScopeRawData.h"
#include "support/FakeDefinitionAccess.h"
#include "support/FileBytes.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Ids = std::vector<uint32_t>;

// Keeps the command-enter notifications it is given.
class Listener : public wxEvtHandler
{
public:
    Listener()
    {
        // The event's integer carries the id of the object concerned, so the list shows which
        // objects were told and in what order.
        Bind(wxEVT_COMMAND_ENTER,
             [this](wxCommandEvent& e) { got.push_back(static_cast<uint32_t>(e.GetInt())); });
    }
    std::vector<uint32_t> got;
};

// Runs the events waiting with the application, so that notifications which were queued arrive
// before a test looks at them. Without an application object it does nothing.
void Drain()
{
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

// Lets a test read and set what a drive would have given the document.
class FileDocument : public InverterDocument
{
public:
    // The member is signed; the cast lets a stored -1 be compared as 0xFFFFFFFF.
    uint32_t FirmwareVersion() const { return static_cast<uint32_t>(m_firmwareVersion); }
    void SetFirmwareVersion(uint32_t version) { m_firmwareVersion = static_cast<int32_t>(version); }
    bool HasScope() const { return m_scopeDisplayData != nullptr; }
};

// Installs a runner that records its calls and gives the answer; the previous one comes back after.
class RunnerAnswer
{
public:
    // The runner holds a pointer to this object, so it may be called only while the object lives.
    // Tests therefore keep each instance in its own block or until the test ends.
    explicit RunnerAnswer(int answer)
    {
        m_previous = InstallDifferentDataSetsRunner(
            [this, answer](wxWindow*, InverterDocument&, const Ids& ids)
            {
                asked.push_back(ids);
                return answer;
            });
    }
    ~RunnerAnswer() { InstallDifferentDataSetsRunner(m_previous); }
    std::vector<Ids> asked;

private:
    DifferentDataSetsRunner m_previous;
};

class InverterDocumentFilesTest : public testing::Test
{
protected:
    InverterDocumentFilesTest()
    {
        // Level 3 is the base for the expected lists; tests that need another level change it
        // before they save or collect.
        services.accessLevel = 3;
        Fill(document);
    }

    static void Set(qzx::ParameterObjectVector& objects, uint32_t id, const wxString& name,
                    const wxVariant& value)
    {
        objects.CreateAndSetProperty(static_cast<int32_t>(id), name, value, SetMode::AssignOrAdd);
    }
    // Wraps the integer as a long variant, the form used here for levels, groups and whole-number
    // values.
    static void SetLong(qzx::ParameterObjectVector& objects, uint32_t id, const wxString& name, int32_t value)
    {
        Set(objects, id, name, MakeLongVariant(value));
    }

    // Parameters of every selection rule, in an order the selections must keep.
    static void Fill(InverterDocument& doc)
    {
        auto& objects = doc.GetParameters();
        // "filter_group" is what a read derives from "ucsel" and "group".
        auto parameter =
            [&](uint32_t id, int32_t ucsel, int32_t group, int32_t writeLevel, double v1, double v2)
        {
            SetLong(objects, id, "ucsel", ucsel);
            SetLong(objects, id, "group", group);
            // Group 2 with "ucsel" 1 gives 1 * 32 + 2 = 34, and group 31 gives 63. The two hidden
            // groups, 31 and 63, are thus the same group under either "ucsel".
            SetLong(objects, id, "filter_group", ucsel * 32 + group);
            SetLong(objects, id, "pwl_wr", writeLevel);
            // Both data sets start out equal, so a save asks nothing until a test changes
            // "value_2".
            Set(objects, id, "value", v1);
            Set(objects, id, "value_2", v2);
        };
        parameter(0x20010, 0, 2, 3, 1.5, 1.5);         // ordinary
        parameter(0x20011, 1, 1, 3, 10.0, 10.0);       // motor (filter group 33)
        parameter(0x20012, 1, 2, 2, 20.0, 20.0);       // motor (34)
        parameter(0x20013, 1, 1, 4, 30.0, 30.0);       // motor group, level too high for the motor file
        parameter(0x20014, 0, 2, 5, 2.0, 2.0);         // above level 3
        parameter(0x20015, 0, 31, 1, 0.0, 0.0);        // hidden group 31
        parameter(0x20016, 1, 31, 1, 0.0, 0.0);        // hidden group 63
        SetLong(objects, 0x20017, "value", 7);         // no level, no group: defaults 10 and 99
        SetLong(objects, 0x5003F, "filter_group", 63); // another kind under a hidden filter group
        Set(objects, 0x5003F, "value", wxString("group name"));
        SetLong(objects, 0xE0001, "pwl_wr", 2); // MMI, group 1
        SetLong(objects, 0xE0001, "group", 1);
        SetLong(objects, 0xE0002, "pwl_wr", 2); // MMI, group 3: only at level 5
        SetLong(objects, 0xE0002, "group", 3);
        SetLong(objects, 0xE0003, "pwl_wr", 2); // MMI without a group: 10
        // This object and the next have neither level nor group, so what keeps them out of the
        // parameter file is the kind in the upper part of the id.
        SetLong(objects, 0xD0001, "value", 1);  // manual control: never in a file
        SetLong(objects, 0x110001, "value", 2); // custom virtual object: never in a file
        Set(objects, 0x50006, "value", wxString("DRV-7"));
    }

    // The ids stored in an encoded file of the kind (empty when it cannot be read).
    static Ids StoredIds(const std::string& path, void (*init)(FileKind&))
    {
        // The kind has to match the file: another kind's file does not load, and the result is
        // then the same empty list.
        FileKind kind;
        init(kind);
        qzxEncodedXMLFile file(kind);
        if (file.Load(path).code != kEncodedFileOk)
            return {};
        InverterDocument loaded;
        Ids ids;
        const XMLNode list = file.root.GetChildNodeByName("parameterlist");
        for (int i = 0; i < list.GetChildNodeCountByName("parameter"); ++i)
        {
            unsigned long id = 0;
            // The first character of the attribute is skipped and the rest is read as hex, so a
            // one-character prefix followed by 20010 gives 0x20010.
            wxString(list.GetChildNodeByName("parameter", i).GetAttribute("id")).Mid(1).ToULong(&id, 16);
            ids.push_back(static_cast<uint32_t>(id));
        }
        return ids;
    }

    // Every property the original object has, the loaded one has with the same text.
    static void ExpectSameObjects(const qzx::ParameterObjectVector& original,
                                  const qzx::ParameterObjectVector& loaded, const Ids& ids)
    {
        // The count is checked first so that the positions used below exist. A failed ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_EQ(loaded.GetCount(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const auto id = static_cast<int32_t>(ids[i]);
            // Position i must hold the i-th expected id, so the order is checked along with the
            // content.
            EXPECT_EQ(loaded.GetIdAt(i), id);
            const PropertyMap& properties = original.GetProperties(id);
            for (size_t p = 0; p < properties.GetCount(); ++p)
            {
                const wxString& name = properties.GetAt(p)->GetName();
                // The two defaults differ on purpose of the check: a property that was lost reads
                // "<missing>" and cannot match. The comparison goes one way, so a property found
                // just in the loaded object is not noticed.
                EXPECT_EQ(loaded.GetString(id, name, "<missing>"), original.GetString(id, name, "-"))
                    << std::hex << id << " " << name;
            }
        }
    }

    // Joins two sources, the recorder's messages first and then the reports to the services, so
    // the order is by source and not by time. Both are emptied, and a second call returns what
    // came in between.
    wxArrayString ShownTexts()
    {
        wxArrayString texts;
        for (const qzx::MessageRequest& request : messages.Take())
            texts.Add(request.message);
        for (const wxString& text : services.reported)
            texts.Add(text);
        services.reported.clear();
        return texts;
    }

    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    qzx::MessageRecorder messages;
    testsupport::TempFolder folder;
    FileDocument document;
};

TEST_F(InverterDocumentFilesTest, ParameterFileHoldsAllButManualAndVirtualObjectsAndTheStamp)
{
    Set(document.GetParameters(), 0x20010, "compare_value", 9.0);
    // This object is created here with nothing but a compare value. The save removes that value,
    // yet the object itself stays and is stored.
    Set(document.GetParameters(), 0x20146, "compare_value", 9.0);
    const std::string path = folder.File("drive.dv");
    ASSERT_TRUE(document.SaveParameterFile(path));
    EXPECT_TRUE(ShownTexts().empty());
    // The save changes the document as well as writing the file: the compare values are gone from
    // memory too.
    EXPECT_FALSE(document.HasCompareValues());
    EXPECT_FALSE(document.HasProperty(0x20010, "compare_value"));

    // Ids stand in the order of creation: 0x20146 was added by this test, after Fill, and the
    // stamp by the save, so they come last. 0xD0001 and 0x110001 are missing.
    const Ids expected{0x20010, 0x20011, 0x20012, 0x20013, 0x20014,
                       0x20015, 0x20016, 0x20017, 0x5003F, 0xE0001,
                       0xE0002, 0xE0003, 0x50006, 0x20146, InverterDocument::kFileStampId};
    EXPECT_EQ(StoredIds(path, InitParameterFileKind), expected);
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "pwl_user", -1), 3);
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "value", -1), 0);

    FileDocument loaded;
    FileKind kind;
    InitParameterFileKind(kind);
    ASSERT_TRUE(loaded.LoadParameterFile(path, kind));
    EXPECT_TRUE(ShownTexts().empty());
    // The original is compared as it stands after the save, with the stamp added and the compare
    // values removed, which is the state the file holds.
    ExpectSameObjects(document.GetParameters(), loaded.GetParameters(), expected);
    EXPECT_FALSE(loaded.HasProperty(0x20010, "compare_value"));
    EXPECT_EQ(loaded.GetState(), InverterDocument::kStateReady);
    // The title is the file name without its folder, while the full path is kept as the filename.
    EXPECT_EQ(loaded.GetTitle(), "drive.dv");
    EXPECT_EQ(loaded.GetFilename(), path);
    EXPECT_TRUE(loaded.GetDocumentSaved());
}

TEST_F(InverterDocumentFilesTest, MotorFileHoldsMotorGroupsThenHiddenGroupsAndDropsCompareValues)
{
    Set(document.GetParameters(), 0x20146, "compare_value", 9.0);
    const std::string path = folder.File("motor.dvm");
    ASSERT_TRUE(document.SaveMotorFile(path));
    EXPECT_FALSE(document.HasCompareValues());
    // 0x20011 and 0x20012 have filter groups 33 and 34. 0x20013 is in group 33 as well, but its
    // write level 4 keeps it out.
    EXPECT_EQ(document.CollectMotorParameterIds(), (Ids{0x20011, 0x20012}));
    // The save adds to the collected ids the objects of the hidden groups, whatever their kind, as
    // 0x5003F shows, and then the stamp.
    const Ids expected{0x20011, 0x20012, 0x20015, 0x20016, 0x5003F, InverterDocument::kFileStampId};
    EXPECT_EQ(StoredIds(path, InitMotorFileKind), expected);

    FileDocument loaded;
    FileKind kind;
    InitMotorFileKind(kind);
    ASSERT_TRUE(loaded.LoadParameterFile(path, kind));
    ExpectSameObjects(document.GetParameters(), loaded.GetParameters(), expected);
}

TEST_F(InverterDocumentFilesTest, UpdateFileFollowsLevelAndGroupRulesAndKeepsCompareValues)
{
    Set(document.GetParameters(), 0x20146, "compare_value", 9.0);
    Set(document.GetParameters(), 0x20010, "compare_value", 9.0);
    const std::string path = folder.File("update.dvu");
    ASSERT_TRUE(document.SaveUpdateFile(path));
    // Unlike the parameter and motor files, this save leaves the compare values in the document,
    // and they go into the file, as the load at the end shows.
    EXPECT_TRUE(document.HasCompareValues());
    // Level 3: parameters up to write level 3 outside the hidden groups, MMI of groups 0 and 1.
    EXPECT_EQ(document.CollectUpdateFileIds(), (Ids{0x20010, 0x20011, 0x20012, 0xE0001}));
    // The file lists its objects in vector order.
    EXPECT_EQ(StoredIds(path, InitUpdateFileKind), (Ids{0x20010, 0x20011, 0x20012, 0x20015, 0x20016, 0x5003F,
                                                        0xE0001, InverterDocument::kFileStampId}));
    // The stamp takes the level in force at the time of the save, so the second save below
    // replaces 3 with 5.
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "pwl_user", -1), 3);

    // Level 5: every MMI datum within the level, whatever its group.
    services.accessLevel = 5;
    // 0x20013 and 0x20014, with levels 4 and 5, now fit. 0x20017 and 0x20146 have no level and
    // count as 10, so they stay out, and the hidden groups are still not collected.
    EXPECT_EQ(document.CollectUpdateFileIds(),
              (Ids{0x20010, 0x20011, 0x20012, 0x20013, 0x20014, 0xE0001, 0xE0002, 0xE0003}));
    ASSERT_TRUE(document.SaveUpdateFile(path));
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "pwl_user", -1), 5);

    FileDocument loaded;
    FileKind kind;
    InitUpdateFileKind(kind);
    ASSERT_TRUE(loaded.LoadParameterFile(path, kind));
    // The number comes from the file, since the new document had no stamp before the load.
    EXPECT_EQ(loaded.GetLong(InverterDocument::kFileStampId, "pwl_user", -1), 5);
    EXPECT_DOUBLE_EQ(loaded.GetDouble(0x20010, "compare_value", 0), 9.0);
}

TEST_F(InverterDocumentFilesTest, DifferingDataSetsAreAskedInGroupOrderAndCancelWritesNothing)
{
    auto& objects = document.GetParameters();
    // The indexes run against the id order: within filter group 33, 0x20013 has 0 and 0x20011 has
    // 2, while 0x20012 has 1 in group 34.
    SetLong(objects, 0x20012, "group_index", 1);
    SetLong(objects, 0x20011, "group_index", 2);
    Set(objects, 0x20011, "value_2", 11.0);
    Set(objects, 0x20012, "value_2", 21.0);
    SetLong(objects, 0x20013, "group_index", 0);
    Set(objects, 0x20013, "value_2", 31.0);
    services.accessLevel = 5; // the update file takes 0x20013 too
    const std::string motor = folder.File("motor.dvm");
    const std::string update = folder.File("update.dvu");
    {
        RunnerAnswer cancel(wxID_CANCEL);
        EXPECT_FALSE(document.SaveMotorFile(motor));
        EXPECT_FALSE(document.SaveUpdateFile(update));
        // The count is asserted because the next lines index into the list.
        ASSERT_EQ(cancel.asked.size(), 2u);
        // 0x20013 differs as well, but even at access level 5 its write level keeps it out of the
        // motor file and so out of the question.
        EXPECT_EQ(cancel.asked[0], (Ids{0x20011, 0x20012}));
        // The filter group counts before the index: (33, 0), (33, 2), (34, 1). By index alone
        // 0x20012 would come before 0x20011.
        EXPECT_EQ(cancel.asked[1], (Ids{0x20013, 0x20011, 0x20012})); // by filter group and group index
        EXPECT_FALSE(wxFileExists(motor));
        EXPECT_FALSE(wxFileExists(update));
    }
    {
        // Without a runner the answer is Cancel.
        const DifferentDataSetsRunner none = InstallDifferentDataSetsRunner({});
        EXPECT_FALSE(document.SaveMotorFile(motor));
        // Puts the earlier runner back, since the installed runner is shared beyond this block.
        InstallDifferentDataSetsRunner(none);
    }
    {
        RunnerAnswer ok(wxID_OK);
        EXPECT_TRUE(document.SaveMotorFile(motor));
        EXPECT_EQ(ok.asked.size(), 1u);
    }
    {
        // In batch mode an update file is written without the question; the motor file still asks.
        RunnerAnswer cancel(wxID_CANCEL);
        // The flag stays set for the rest of the test, so cases that expect the update file to ask
        // belong above this block.
        services.batch = true;
        // Success under a runner that answers Cancel shows that the question was skipped, not
        // answered.
        EXPECT_TRUE(document.SaveUpdateFile(update));
        EXPECT_TRUE(cancel.asked.empty());
        EXPECT_FALSE(document.SaveMotorFile(motor));
        EXPECT_EQ(cancel.asked.size(), 1u);
    }
    EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(InverterDocumentFilesTest, AgreeingDataSetsAreSavedWithoutQuestion)
{
    // Cancel is the telling answer here: had either save asked, it would have returned false.
    RunnerAnswer cancel(wxID_CANCEL);
    EXPECT_TRUE(document.SaveMotorFile(folder.File("motor.dvm")));
    EXPECT_TRUE(document.SaveUpdateFile(folder.File("update.dvu")));
    EXPECT_TRUE(cancel.asked.empty());
}

TEST_F(InverterDocumentFilesTest, FailedSaveIsReportedAndLeavesNoFile)
{
    const std::string missing = folder.File("no/such/folder/drive.dv");
    EXPECT_FALSE(document.SaveParameterFile(missing));
    // The parameter file's failure goes to the services and leaves the recorder empty, whereas the
    // three saves below report through the recorder. ShownTexts would hide this difference, so the
    // two are read apart.
    ASSERT_EQ(services.reported.size(), 1u); // the application's error report
    EXPECT_TRUE(services.reported[0].Contains(missing)) << services.reported[0];
    EXPECT_TRUE(messages.Take().empty());

    EXPECT_FALSE(document.SaveMotorFile(missing));
    EXPECT_FALSE(document.SaveUpdateFile(missing));
    // The target exists but is a folder, so this save fails for another reason than the two before
    // it.
    EXPECT_FALSE(document.SaveScopeFile(folder.Path())); // a folder is no file
    const std::vector<qzx::MessageRequest> shown = messages.Take();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].message.Contains(missing));
}

TEST_F(InverterDocumentFilesTest, BrokenFilesGiveAMessageAndAnEmptyDocument)
{
    FileKind parameterKind;
    InitParameterFileKind(parameterKind);
    const std::string motor = folder.File("motor.dvm");
    ASSERT_TRUE(document.SaveMotorFile(motor));
    const std::string bytes = testsupport::ReadFileBytes(motor);
    const std::string truncated = folder.File("truncated.dv");
    ASSERT_TRUE(testsupport::WriteFileBytes(truncated, bytes.substr(0, bytes.size() / 2)));
    const std::string notXml = folder.File("notxml.dv");
    ASSERT_EQ(
        WriteEncodedFile(parameterKind, notXml, "<Device type=\"Drevan\">\n  <parameterlist></Device>").code,
        kEncodedFileOk);
    const std::string noList = folder.File("nolist.dv");
    ASSERT_EQ(WriteEncodedFile(parameterKind, noList, "<Device type=\"Drevan\"><other/></Device>").code,
              kEncodedFileOk);
    const std::string badScope = folder.File("badscope.dv");
    // The parameter list is present, though empty, so the load gets past it and fails on the
    // recording, which has no content.
    ASSERT_EQ(WriteEncodedFile(parameterKind, badScope,
                               "<Device type=\"Drevan\"><parameterlist/><ScopeRoot/></Device>")
                  .code,
              kEncodedFileOk);

    struct Case
    {
        std::string path;
        const char* expected;
    };
    const Case cases[] = {
        {motor, "E10"},             // another kind's tag
        {truncated, "E10"},         // the archive ends early
        {notXml, "Line 2, column"}, // parser message with the position
        {noList, "E1301 Unable to get parameter data from file!"},
        {badScope, "E1302 Unable to get scope data from file!"},
        {folder.File("missing.dv"), "missing.dv"},
    };
    for (const Case& c : cases)
    {
        FileDocument loaded;
        // The document is filled first, so a count of 0 after the load shows that a failed load
        // also drops what was there before.
        Fill(loaded);
        EXPECT_FALSE(loaded.LoadParameterFile(c.path, parameterKind)) << c.path;
        EXPECT_EQ(loaded.GetParameters().GetCount(), 0u) << c.path;
        const wxArrayString shown = ShownTexts();
        // Exactly one message is expected for each file. The ASSERT also protects the index below
        // and ends the test at the first case that breaks it.
        ASSERT_EQ(shown.size(), 1u) << c.path;
        EXPECT_TRUE(shown[0].Contains(c.expected)) << c.path << ": " << shown[0];
        EXPECT_NE(loaded.GetState(), InverterDocument::kStateReady);
    }
}

TEST_F(InverterDocumentFilesTest, ScopeRecordingIsSavedAndReadBack)
{
    // A parameter file that also carries a recording fills the document's scope data.
    qz::ScopeRawData raw(2, 4, false);
    ScopeDisplayData recording(raw);
    recording.SetSampleInterval(0.002);
    recording.SetComment("run 1");
    FileKind kind;
    InitParameterFileKind(kind);
    // The file is put together by hand, with the parameters and the recording written under the
    // same root.
    qzxEncodedXMLFile file(kind);
    qzx::WriteParameterObjectVectorXML(file.root, document.GetParameters());
    WriteScopeFile(recording, file.root);
    const std::string withScope = folder.File("scope.dv");
    ASSERT_EQ(file.Save(withScope).code, kEncodedFileOk);

    FileDocument loaded;
    ASSERT_TRUE(loaded.LoadParameterFile(withScope, kind)) << ShownTexts()[0];
    // Checked before the recording is used, as the calls below go through the pointer.
    ASSERT_TRUE(loaded.HasScope());
    EXPECT_EQ(loaded.GetFileScope()->GetState(), ScopeDisplayData::State::kComplete);
    EXPECT_EQ(loaded.GetFileScope()->GetComment(), "run 1");

    // The scope file holds the recording only.
    const std::string scopePath = folder.File("run.dvs");
    ASSERT_TRUE(loaded.SaveScopeFile(scopePath));
    FileKind scopeKind;
    InitScopeFileKind(scopeKind);
    qzxEncodedXMLFile scopeFile(scopeKind);
    ASSERT_EQ(scopeFile.Load(scopePath).code, kEncodedFileOk);
    // The loaded document holds parameters as well, so an empty node here shows that they were not
    // written along.
    EXPECT_TRUE(scopeFile.root.GetChildNodeByName("parameterlist").IsEmpty());
    qz::ScopeRawData readRaw;
    ScopeDisplayData read(readRaw);
    ASSERT_TRUE(ReadScopeFile(read, scopeFile.root));
    EXPECT_EQ(read.GetComment(), "run 1");
    // The interval has been through two files by now: the hand-made parameter file and the scope
    // file saved from the loaded document.
    EXPECT_DOUBLE_EQ(read.GetSampleInterval(), 0.002);

    // Without scope data the scope file is an empty container of the kind.
    FileDocument empty;
    ASSERT_TRUE(empty.SaveScopeFile(scopePath));
    // Loading must still succeed, so the file is a proper container that merely has no recording.
    // The same reader is used again, and nothing of the earlier recording may remain in its root.
    ASSERT_EQ(scopeFile.Load(scopePath).code, kEncodedFileOk);
    EXPECT_FALSE(IsScopeFile(scopeFile.root));
}

TEST(InverterDocumentFirmwareVersion, FiveCharacterRule)
{
    testsupport::FakeDefinitionAccess definitions;
    struct Case
    {
        const char* text;
        uint32_t expected;
    };
    // Exactly five characters are parsed: the first two give the upper 16 bits and the last two
    // the lower, so "03.86" is 3 and 86, or 0x30056. The middle character is not checked. A letter
    // at the end gives 0xFFFFFFFF, while one at the start still gives 3. Other lengths leave the
    // version as it was.
    const Case cases[] = {
        {"03.86", 0x30056}, {"3.86", 0x12345},  {"03.8x", 0xFFFFFFFF}, {"13.86", 0xD0056},
        {"x3.86", 0x30056}, {"03-86", 0x30056}, {"003.86", 0x12345},
    };
    for (const Case& c : cases)
    {
        FileDocument document;
        // The preset tells a version that was left alone from one that was set to some default.
        document.SetFirmwareVersion(0x12345);
        document.GetParameters().CreateAndSetProperty(0xC0001, "value", wxString(c.text),
                                                      SetMode::AssignOrAdd);
        document.ParseFirmwareVersion();
        EXPECT_EQ(document.FirmwareVersion(), c.expected) << c.text;
    }
    FileDocument document;
    document.SetFirmwareVersion(0x12345);
    document.ParseFirmwareVersion(); // no version record: an empty text
    EXPECT_EQ(document.FirmwareVersion(), 0x12345u);
}

TEST_F(InverterDocumentFilesTest, LoadingDerivesFirmwareVersionAndDefaultFileName)
{
    Set(document.GetParameters(), 0xC0001, "value", wxString("03.86"));
    const std::string path = folder.File("drive.dv");
    ASSERT_TRUE(document.SaveParameterFile(path));
    FileDocument loaded;
    FileKind kind;
    InitParameterFileKind(kind);
    ASSERT_TRUE(loaded.LoadParameterFile(path, kind));
    // The test does not call ParseFirmwareVersion, so the load must have derived the number from
    // the stored record.
    EXPECT_EQ(loaded.FirmwareVersion(), 0x30056u);
    EXPECT_TRUE(loaded.GetDefaultFileName().EndsWith("03.86.default")) << loaded.GetDefaultFileName();
}

TEST_F(InverterDocumentFilesTest, MarkSavedClearsMarksAndTellsWritableObjectsOnly)
{
    auto& objects = document.GetParameters();
    // The limit lies between 5 and 6, and not at the document's access level, which is 3 here:
    // level 5 is told, level 6 and the default 255 are not.
    SetLong(objects, 0x20020, "pwl_wr", 5);
    SetLong(objects, 0x20021, "pwl_wr", 6);
    SetLong(objects, 0x20022, "value", 1); // no "pwl_wr": 255
    Listener listener;
    for (uint32_t id : {0x20020u, 0x20021u, 0x20022u, 0x20010u})
        document.RegisterListener(&listener, 6001, id);
    objects.MarkModified(0x20021);
    objects.MarkModified(0x20010);
    document.MarkSaved();
    Drain();
    // Neither being marked nor the order of registration matters: 0x20020 is told without a mark,
    // 0x20021 is not told despite its mark, and 0x20010 comes first although it was registered
    // last.
    EXPECT_EQ(listener.got, (Ids{0x20010, 0x20020})); // vector order
    // The mark is cleared even though the object's level kept it from being told.
    EXPECT_FALSE(objects.IsModified(0x20021));
    EXPECT_FALSE(objects.IsModified(0x20010));
}

TEST_F(InverterDocumentFilesTest, StampCreatesTheObjectWithTheDocumentLevel)
{
    services.accessLevel = 4;
    EXPECT_FALSE(document.HasObject(InverterDocument::kFileStampId));
    document.StampUserLevel();
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "pwl_user", -1), 4);
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "value", -1), 0);
    // A foreign value is set by hand to show that stamping again resets "value" to 0 and takes
    // over the new level, instead of keeping what the existing object holds.
    document.GetParameters().SetProperty(InverterDocument::kFileStampId, "value", MakeLongVariant(9),
                                         SetMode::AssignOrAdd);
    services.accessLevel = 2;
    document.StampUserLevel();
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "pwl_user", -1), 2);
    EXPECT_EQ(document.GetLong(InverterDocument::kFileStampId, "value", -1), 0);
}
} // namespace
