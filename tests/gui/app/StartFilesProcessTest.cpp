// The built program opening the files and ports of its command line. The batch switch without an
// interface ends each run after the start-up (E130, status 1), so the runs need no window closing.
#include "app/core/CatalogueTexts.h"
#include "app/core/FileKind.h"
#include "common.wx/base/formats/qzxEncodedXMLFile.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "device/params/DrevanParameterObjectVector.h"
#include "device/records/ParameterRecordProperties.h"
#include "gui/ProgramRun.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace
{
using testsupport::ChildRun;

// The error line the program writes for the message.
std::string ErrorLine(const wxString& message)
{
    return (wxS("Error: ") + message + wxS("\n")).ToStdString();
}

class StartFilesProcess : public testsupport::ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        // Port 3 is a link to nothing: whatever the machine has, nothing answers on it.
        m_ports = m_work + "/ports";
        ASSERT_TRUE(wxFileName::Mkdir(m_ports));
        ASSERT_EQ(0, symlink((m_work + "/no-such-device").c_str(), (m_ports + "/COM3").c_str()));
    }

    ChildRun StartBatch(const std::string& arguments)
    {
        return testsupport::RunProgram(m_work, m_config, "-b -q " + arguments,
                                       "ZRP_COM_DIR='" + m_ports + "'");
    }
    // The program's configuration file after a run, empty when there is none.
    std::string Configuration() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_config, &files);
        return files.size() == 1 ? testsupport::ReadFileText(files[0].ToStdString()) : std::string();
    }
    // A parameter file with the shipped simulator demo's content under a plain name.
    void WriteParameterFile(const std::string& name)
    {
        const wxString demo = wxFileName(testsupport::ProgramPath()).GetPath() + "/files/@SIMULATOR@.inv";
        ASSERT_TRUE(wxCopyFile(demo, m_work + "/" + name)) << demo;
    }

    std::string m_ports;
};

// The batch switch without an interface ends the run.
std::string EndLine()
{
    return ErrorLine(CatalogueTexts::E130.GetText());
}
} // namespace

TEST_F(StartFilesProcess, PortArgumentOpensTheDeviceAndLeavesNoPortInTheHistory)
{
    WriteParameterFile("a.inv");
    const ChildRun run = StartBatch("a.inv COM3");
    EXPECT_EQ(run.status, 1) << run.err;
    // The device that never connected is reported, then closed with E122 as every failed
    // connection; the batch step ends the run.
    const std::string opened = ErrorLine(CatalogueTexts::E102.Format1("COM3"));
    const std::string closed = ErrorLine(CatalogueTexts::E122.GetText());
    EXPECT_EQ(run.err.find(opened), 0u) << run.err;
    EXPECT_NE(run.err.find(closed, opened.size()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(EndLine()), std::string::npos) << run.err;
    EXPECT_EQ(run.err.size(), opened.size() + closed.size() + EndLine().size()) << run.err;

    // The file opened (the history keeps only opened files, with their full path, so that the entry
    // still works from another folder); the port is not kept.
    const std::string configuration = Configuration();
    EXPECT_NE(configuration.find("\nfile1=" + m_work + "/a.inv\n"), std::string::npos) << configuration;
    EXPECT_EQ(configuration.find("serial:"), std::string::npos) << configuration;
}

TEST_F(StartFilesProcess, ArgumentNoTemplateAcceptsIsReported)
{
    WriteParameterFile("a.inv");
    const ChildRun run = StartBatch("notes.txt a.inv comX");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, ErrorLine(CatalogueTexts::E1003.Format1("notes.txt")) +
                           ErrorLine(CatalogueTexts::E1003.Format1("comX")) + EndLine());
    const std::string configuration = Configuration();
    EXPECT_NE(configuration.find("\nfile1=" + m_work + "/a.inv\n"), std::string::npos) << configuration;
    EXPECT_EQ(configuration.find("notes.txt"), std::string::npos) << configuration;
}

// A parameter update file opens from the OEM level on; below it the file is refused for the level,
// not as a file that cannot be opened.
TEST_F(StartFilesProcess, UpdateFileBelowItsAccessLevelSaysWhichLevelItNeeds)
{
    {
        FileKind kind;
        InitUpdateFileKind(kind);
        qzxEncodedXMLFile file(kind);
        file.Reset();
        DrevanParameterObjectVector objects;
        EnsureParameterObject(objects, 1, false);
        objects.SetProperty(0x20001, "value", wxVariant(50.0), SetMode::AssignOrAdd);
        qzx::WriteParameterObjectVectorXML(file.root, objects);
        ASSERT_EQ(file.Save(m_work + "/u.invdownload").code, kEncodedFileOk);
    }
    // The language option makes the configuration file that the level is written to.
    ASSERT_EQ(Start("--language=en_US").status, 0);
    wxArrayString files;
    wxDir::GetAllFiles(m_config, &files);
    ASSERT_EQ(files.size(), 1u);
    const std::string configPath = files[0].ToStdString();
    const std::string settings = testsupport::ReadFileText(configPath);

    struct Case
    {
        int level;
        std::string errors;
        bool opened;
    };
    const Case cases[] = {
        {2,
         ErrorLine("The file 'u.invdownload' was not opened: parameter download files need the access level "
                   "'OEM' or higher.") +
             EndLine(),
         false},
        {3, EndLine(), true},
    };
    for (const Case& test : cases)
    {
        {
            std::ofstream config(configPath, std::ios::trunc);
            config << settings << "[LastRun/App]\nAccessLevel=" << test.level << "\n";
        }
        const ChildRun run = StartBatch("u.invdownload");
        EXPECT_EQ(run.status, 1) << test.level;
        EXPECT_EQ(run.err, test.errors) << test.level;
        const std::string configuration = Configuration();
        EXPECT_EQ(configuration.find("\nfile1=" + m_work + "/u.invdownload\n") != std::string::npos,
                  test.opened)
            << test.level << "\n"
            << configuration;
    }
}
