/*
 * Holds the fixed list of tools and answers questions about it by row index. A caller usually
 * turns a key into an index with FindRow and passes that to GetRow or GetImageFileName. Row 0
 * doubles as the answer for anything not found, so callers always get a valid row. The only
 * changing state is the image folder, which is shared by the whole program.
 */
#include "app/core/ToolTable.h"

#include "app/core/CatalogueTexts.h"
#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/StandardTexts.h"

#include <wx/filename.h>

#include <iterator>

namespace
{
using namespace CatalogueTexts;
namespace Standard = qzx::StandardTexts;

// Built from addresses only, so the table is complete before any text is constructed.
const ToolRow kRows[] = {
    {"", 0, "", &ToolUnknown, &ToolUnknown, &ToolUnknown},
    {"dummy", -1, "resources/transparent.png", nullptr, nullptr, nullptr},
    {"open", 5000, "resources/open.png", &Standard::ToolOpen, &Standard::HelpToolOpen,
     &Standard::HelpFileOpen},
    {"save", 5003, "resources/save.png", &Standard::ToolSave, &Standard::HelpToolSave,
     &Standard::HelpFileSave},
    {"connect", 6001, "resources/connect.png", &ToolConnect, &HelpToolConnect, &HelpDeviceConnect},
    {"disconnect", 6002, "resources/disconnect.png", &ToolDisconnect, &HelpToolDisconnect,
     &HelpDeviceDisconnect},
    {"import", 6009, "resources/import.png", &ToolImport, &HelpToolImport, &HelpFileImport},
    {"export", 6010, "resources/export.png", &ToolExport, &HelpToolExport, &HelpFileExport},
    {"download", 6006, "resources/download.png", &ToolDownload, &HelpToolDownload, &HelpDeviceDownload},
    {"fdownload", 6007, "resources/fdownload.png", &ToolDownloadFile, &HelpToolDownloadFile,
     &HelpDeviceDownloadFile},
    {"read", 6003, "resources/read.png", &ToolRead, &HelpToolRead, &HelpDeviceRead},
    {"write", 6004, "resources/write.png", &ToolWrite, &HelpToolWrite, &HelpDeviceWrite},
    {"readPAR", 6003, "resources/read.png", &ToolRead, &HelpToolReadParameter, &HelpDeviceReadParameter},
    {"writePAR", 6004, "resources/write.png", &ToolWrite, &HelpToolWriteParameter, &HelpDeviceWriteParameter},
    {"readMMI", 6003, "resources/read.png", &ToolRead, &HelpToolReadMMI, &HelpDeviceReadMMI},
    {"writeMMI", 6004, "resources/write.png", &ToolWrite, &HelpToolWriteMMI, &HelpDeviceWriteMMI},
    {"help", 5009, "resources/help.png", &Standard::ToolHelp, &Standard::HelpToolHelp,
     &Standard::HelpHelpHelp},
    {"para", 6013, "resources/parameter.png", &ToolParameter, &HelpToolParameter, &HelpTasksParameter},
    {"actval", 6012, "resources/actualvalues.png", &ToolActualValues, &HelpToolActualValues,
     &HelpTasksActualValues},
    {"error", 6014, "resources/error.png", &ToolErrorState, &HelpToolErrorState, &HelpTasksErrorState},
    {"control", 6015, "resources/control.png", &ToolControl, &HelpToolControl, &HelpTasksControl},
    {"oscilloscope", 6016, "resources/oscilloscope.png", &ToolOscilloscope, &HelpToolOscilloscope,
     &HelpTasksOscilloscope},
    {"custom1", 6036, "resources/custom1.png", &ToolCustom1, &HelpToolCustom1, &HelpCustom1},
    {"custom2", 6037, "resources/custom2.png", &ToolCustom2, &HelpToolCustom2, &HelpCustom2},
    {"custom3", 6038, "resources/custom3.png", &ToolCustom3, &HelpToolCustom3, &HelpCustom3},
    {"custom4", 6039, "resources/custom4.png", &ToolCustom4, &HelpToolCustom4, &HelpCustom4},
};

// Taken from the array itself, so a new row is counted without further change. Indices are
// positions, however, and a row inserted in the middle moves those after it.
constexpr int kRowCount = static_cast<int>(std::size(kRows));

// The folder lives inside the function so that it is constructed on first use and is ready even
// during the start-up of other globals.
wxString& ImageFolder()
{
    static wxString folder;
    return folder;
}
} // namespace

namespace ToolTable
{
int GetRowCount()
{
    return kRowCount;
}

const ToolRow& GetRow(int index)
{
    // The reference points into the constant table and stays valid for the whole run. The spacer
    // in row 1 has null texts, so test them before use.
    return index > 0 && index < kRowCount ? kRows[index] : kRows[0];
}

// Tools are told apart by key because command ids repeat: "read", "readPAR" and "readMMI" all send
// 6003 and differ in their help texts.
int FindRow(const wxString& key)
{
    // Starts behind row 0, whose key is empty. The result 0 thus means not found, for an empty key
    // too, and "save" gives 3.
    for (int index = 1; index < kRowCount; ++index)
    {
        if (key == wxString::FromUTF8(kRows[index].key))
            return index;
    }
    return 0;
}

wxString GetImageFolder()
{
    // Decided anew on each call, so a changed folder applies to the next path asked for; paths
    // already handed out stay as they were.
    return ImageFolder().empty() ? GetExecutableDir() : ImageFolder();
}

void SetImageFolder(const wxString& folder)
{
    ImageFolder() = folder;
}

wxString GetImageFileName(int index)
{
    // DirName treats the whole text as a folder, so its last part is not mistaken for a file name.
    // An index outside the table leads to row 0, whose image name is empty.
    return CombineFileNames(wxFileName::DirName(GetImageFolder()).GetFullPath(),
                            wxString::FromUTF8(GetRow(index).imageFile));
}
} // namespace ToolTable
