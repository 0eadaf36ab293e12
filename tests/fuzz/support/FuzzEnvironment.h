#pragma once
// What every fuzz target sets up once per process, and small helpers for feeding inputs.
#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

#include "common.wx/base/formats/XMLNode.h"

namespace fuzzsupport
{
// wx initialised, wx assertions fatal (so that the fuzzer reports them), logging and message boxes
// off (each box answered as closed), the numeric
// locale "C", configuration and scratch files in a private temporary folder removed at exit (in
// /dev/shm unless TMPDIR names another place).
void InitFuzzEnvironment();

// The process's scratch folder (made by InitFuzzEnvironment).
const std::string& ScratchDir();

// Creates or replaces the scratch file of that name with the bytes; returns its path.
wxString WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);

// Reports a failed check (the text on stderr) and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const wxString& what);

// ParseFile of a scratch file holding the bytes.
XMLNode ParseScratchFile(const std::string& name, const uint8_t* data, size_t size, const wxString& tag,
                         XMLResults* results = nullptr);

// The bytes as a zero-terminated wide text, one character per byte (Windows-1252 is not applied:
// the readers get every code unit from 0x01 to 0xFF). A zero byte ends the text.
wxString BytesAsText(const uint8_t* data, size_t size);
// The bytes decoded as UTF-8 where they are valid, one character per byte where they are not.
wxString BytesAsUtf8Text(const uint8_t* data, size_t size);
} // namespace fuzzsupport
