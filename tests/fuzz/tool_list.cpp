// The developer tool list: any text as tools.csv through the line selection. Valid lines come back
// unchanged and in order; every other non-empty line after the header is reported once with its
// number.
#include "frames/core/ToolList.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = fuzzsupport::BytesAsUtf8Text(data, size);
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    size_t expectedLine = 2;
    size_t valid = 0;
    const wxArrayString tools =
        SelectToolLines(lines,
                        [&](size_t number, const ToolLine&)
                        {
                            // Reports come in file order, each for a non-empty invalid line.
                            if (number < expectedLine || number > lines.size() || lines[number - 1].empty() ||
                                IsValidToolLine(lines[number - 1]))
                                std::abort();
                            expectedLine = number + 1;
                        });
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty() && IsValidToolLine(lines[i]))
        {
            if (valid >= tools.size() || tools[valid] != lines[i])
                std::abort();
            ++valid;
        }
    if (valid != tools.size())
        std::abort();
    return 0;
}
