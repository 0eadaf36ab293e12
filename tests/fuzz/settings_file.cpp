// The program's settings file: any bytes as the file, read as the start reads it (line by line as
// far as it is text), through what the start takes from it: the main frame's placement against a
// screen's work areas, its side bar and task bar layouts, the parameter grid's column widths and
// the typed entries of the frame's group. A file is read whole exactly when all of it is UTF-8
// text without a zero byte that the toolkit writes back as it was, and no larger than a settings
// file may be. A value taken is the one the
// configuration itself reads; a pane layout taken holds, as the pane-info reader of the toolkit
// reads it, nothing that its layout would loop or overflow on.
#include "common.wx/base/system/AtomicFileConfig.h"
#include "common.wx/base/system/StoredPlacement.h"
#include "common.wx/base/system/StoredValues.h"
#include "frames/core/StoredPaneLayout.h"
#include "support/FuzzEnvironment.h"

#include <wx/strconv.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace
{
// The main frame's smallest size.
constexpr int32_t kMinWidth = 700;
constexpr int32_t kMinHeight = 500;

struct Area
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
// A screen's work area, and a larger one around it (two displays side by side).
constexpr Area kScreen{0, 24, 1280, 1000};
constexpr Area kDesktop{-1280, 0, 2560, 1024};
// The size of each of those displays.
constexpr int32_t kDisplayWidth = 1280;
constexpr int32_t kDisplayHeight = 1024;

// Text the toolkit decodes as UTF-8 without a zero byte and writes back to the same bytes.
bool IsText(const uint8_t* data, size_t size)
{
    if (size == 0)
        return true;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (std::memchr(bytes, 0, size) != nullptr)
        return false;
    const wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty())
        return false;
    for (const wxUniChar c : text)
        if ((c.GetValue() >= 0xD800 && c.GetValue() < 0xE000) || c.GetValue() > 0x10FFFF)
            return false; // the toolkit would fail to write it
    const wxScopedCharBuffer written = text.utf8_str();
    return written.length() == size && std::memcmp(written.data(), bytes, size) == 0;
}

// The entry as the configuration reads a long.
void ExpectLong(const wxConfigBase& config, const wxString& key, int32_t taken)
{
    long read = 0;
    if (!config.Read(key, &read) || read != taken)
        fuzzsupport::Fail("the settings took " + key + " as another number than the configuration reads");
}

// The pane-info text as wxAuiManager::LoadPaneInfo reads it: parts up to the first one without a
// name, the name before "=" trimmed and in lower case, numbers as atoi reads them.
void ExpectBoundedPane(const wxString& text, const wxString& paneName)
{
    wxString rest = text;
    rest.Replace("\\|", "\a");
    rest.Replace("\\;", "\b");
    for (;;)
    {
        const wxString part = rest.BeforeFirst(';');
        rest = rest.AfterFirst(';');
        wxString name = part.BeforeFirst('=');
        wxString value = part.AfterFirst('=');
        name.MakeLower().Trim(true).Trim(false);
        value.Trim(true).Trim(false);
        if (name.empty())
            return;
        const long number = std::strtol(value.utf8_str(), nullptr, 10);
        const bool index = name == "layer" || name == "row" || name == "pos";
        if (index && (number < 0 || number > StoredPaneLayout::kMaxDockIndex))
            fuzzsupport::Fail("a pane layout with " + part + " was taken");
        if (name == "dir" && number != StoredPaneLayout::kDockLeft && number != StoredPaneLayout::kDockRight)
            fuzzsupport::Fail("a pane layout with " + part + " was taken");
        if ((name == "minw" && number > kDisplayWidth) || (name == "minh" && number > kDisplayHeight))
            fuzzsupport::Fail("a pane layout with " + part + ", more than a display, was taken");
        if (name == "name")
        {
            value.Replace("\a", "|");
            value.Replace("\b", ";");
            if (value != paneName)
                fuzzsupport::Fail("a pane layout named " + value + " was taken for " + paneName);
        }
        const bool known = index || name == "name" || name == "caption" || name == "state" || name == "dir" ||
                           name == "prop" || name == "bestw" || name == "besth" || name == "minw" ||
                           name == "minh" || name == "maxw" || name == "maxh" || name == "floatx" ||
                           name == "floaty" || name == "floatw" || name == "floath";
        if (!known)
            fuzzsupport::Fail("a pane layout with the unknown part " + part + " was taken");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = fuzzsupport::WriteScratchFile("Inverter.conf", data, size);
    qzx::AtomicFileConfig config(path);
    if (config.IsReadWhole() != (IsText(data, size) && size <= qzx::AtomicFileConfig::kLargestFile))
        fuzzsupport::Fail(config.IsReadWhole()
                              ? wxString("a file with bytes that are not text was read whole")
                              : wxString("a text file was not read whole"));

    config.SetPath("/LastRun/WndMainFrame");
    if (const std::optional<qzx::StoredPlacement> placement =
            qzx::StoredPlacement::Read(config, kMinWidth, kMinHeight))
    {
        ExpectLong(config, "XPosition", placement->x);
        ExpectLong(config, "YPosition", placement->y);
        ExpectLong(config, "Width", placement->width);
        ExpectLong(config, "Height", placement->height);
        if (placement->width < kMinWidth || placement->height < kMinHeight)
            fuzzsupport::Fail("a placement smaller than the frame may be was taken");
        // What lies in a work area lies in every area around it.
        if (placement->LiesIn(kScreen.x, kScreen.y, kScreen.width, kScreen.height) &&
            !placement->LiesIn(kDesktop.x, kDesktop.y, kDesktop.width, kDesktop.height))
            fuzzsupport::Fail("a placement on the screen is not on the desktop around it");
    }
    // A position is tested with the window's own size, whatever it is.
    if (const auto position = qzx::StoredPlacement::ReadPosition(config, INT32_MAX, INT32_MIN);
        position && position->LiesIn(kDesktop.x, kDesktop.y, kDesktop.width, kDesktop.height))
        fuzzsupport::Fail("a window without height lies on the desktop");
    for (const auto& [key, pane] : {std::pair{"Sidebar", "SideBar"}, std::pair{"Taskbar", "TaskBar"},
                                    std::pair{"ScopeControl", "TaskBar"}})
    {
        wxString stored;
        if (config.Read(key, &stored) && StoredPaneLayout::Check(stored, pane, kDisplayWidth, kDisplayHeight))
            ExpectBoundedPane(stored, pane);
    }
    bool flag = false;
    for (const char* key : {"WndSideBar", "WndTaskBar", "CheckboxAutoWriteSelected"})
        qzx::ReadStoredBool(config, key, flag);

    config.SetPath("/LastRun/GridParValue");
    for (int column = 0; column < 16; ++column)
    {
        const wxString key = wxString::Format("Column%d", column);
        int32_t width = 0;
        if (qzx::ReadStoredInt32(config, key, 0, qzx::kMaxScreenCoordinate, width))
            ExpectLong(config, key, width);
    }
    return 0;
}
