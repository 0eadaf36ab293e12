#pragma once
#include <wx/string.h>

#include <cstddef>

class wxFile;

// UTF-16LE writing as the system's text files need it; each is true when all bytes were written.
bool WriteUtf16Bom(wxFile& file);                        // FF FE
bool WriteUtf16LineEnd(wxFile& file);                    // 0D 00 0A 00
bool WriteUtf16Text(wxFile& file, const wxString& text); // code units, no terminator

// True when the bytes begin with FF FE.
bool HasUtf16Bom(const void* bytes, size_t length);

// The folder of the running executable; the folder "resources" in it (no trailing separator);
// a file in that folder. Independent of the working directory.
wxString GetExecutableDir();
wxString GetResourcesDir();
wxString GetResourceFilePath(const wxString& fileName);

// The base file name with the folders of the relative file name appended and the relative file
// name's name and extension as its name.
wxString CombineFileNames(const wxString& baseFileName, const wxString& relativeFileName);
