/*
 * Prepares the process for fuzzing and turns input bytes into files or wx texts.
 * InitFuzzEnvironment fills the two folder names that the scratch helpers and the exit handler
 * share, so it has to run before a scratch file is written. Failed checks, wx assertions and
 * failed writes end in abort, which skips the exit handlers and so leaves the folders behind.
 */
#include "FuzzEnvironment.h"

#include "common.wx/base/texts/MessagePresenter.h"
#include "support/TestEnvironment.h"

#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fuzzsupport
{
namespace
{
std::string scratchDir;
std::string configDir;

void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    std::fprintf(stderr, "wx assertion failed at %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
    std::abort();
}

// Message boxes of the readers go nowhere: each is answered as if it were closed.
class SilentPresenter : public qzx::MessagePresenter
{
public:
    int Present(const qzx::MessageRequest& request) override { return request.CloseAnswer(); }
};

void RemoveFolders()
{
    testsupport::RemoveTree(scratchDir);
    testsupport::RemoveTree(configDir);
}
} // namespace

void InitFuzzEnvironment()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::setlocale(LC_ALL, "C");
    // Scratch files are written for every input: keep them in memory when the system offers a place.
    if (!std::getenv("TMPDIR") && access("/dev/shm", W_OK) == 0)
        setenv("TMPDIR", "/dev/shm", 1);
    configDir = testsupport::UsePrivateConfigFolder();
    scratchDir = testsupport::MakeTempDir("drevan-fuzz");
    // Exit undoes things in reverse order: registered before the wx initializer below is
    // constructed, the removal runs after wx has shut down.
    std::atexit(RemoveFolders);
    static wxInitializer wx; // lives until exit; libFuzzer leaves through exit()
    if (!wx.IsOk())
    {
        std::fprintf(stderr, "wx cannot be initialised\n");
        std::abort();
    }
    wxSetAssertHandler(AbortOnAssert);
    wxLog::EnableLogging(false);
    // Static because only its address is handed over: it has to outlive this function.
    static SilentPresenter silent;
    qzx::MessagePresenter::Set(&silent);
}

const std::string& ScratchDir()
{
    return scratchDir;
}

wxString WriteScratchFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = scratchDir + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Tested after close, since bytes still in the stream's buffer may fail to reach the file only
    // then.
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return wxString::FromUTF8(path);
}

void Fail(const wxString& what)
{
    std::fprintf(stderr, "%s\n", what.utf8_str().data());
    std::abort();
}

XMLNode ParseScratchFile(const std::string& name, const uint8_t* data, size_t size, const wxString& tag,
                         XMLResults* results)
{
    return XMLNode::ParseFile(WriteScratchFile(name, data, size), tag, results);
}

wxString BytesAsText(const uint8_t* data, size_t size)
{
    wxString text;
    text.reserve(size);
    // The size is tested before the byte is read. Bytes 0x41 0xE9 0x00 0x42 give the two
    // characters U+0041 and U+00E9.
    for (size_t i = 0; i < size && data[i]; ++i)
        text += wxUniChar(static_cast<wxUint32>(data[i]));
    return text;
}

wxString BytesAsUtf8Text(const uint8_t* data, size_t size)
{
    const wxString utf8 = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    // FromUTF8 answers invalid bytes with an empty text, so empty counts as a failure only when
    // there were bytes. A lone 0xE9 takes the fallback and becomes U+00E9.
    if (!utf8.empty() || size == 0)
        return utf8;
    return BytesAsText(data, size);
}
} // namespace fuzzsupport
