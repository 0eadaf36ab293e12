#pragma once
#include "common.wx/base/formats/qzxEncodedFileHeader.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// Encoded data files: the format tag and the kind tag as plain bytes, followed by a zip archive
// that holds one UTF-16LE text (FF FE first), the archive bytes scrambled (see EncodedFile.cpp).

// Result codes of the encoded-file operations.
enum EncodedFileCode
{
    kEncodedFileOk = 0,
    kEncodedFileCannotCreate = 1,
    kEncodedFileCannotWrite = 2,
    kEncodedFileCannotOpen = 3,
    kEncodedFileCannotRead = 4,
    kEncodedFileNotFound = 5,
    kEncodedFileNotAFile = 6,
    kEncodedFileBadSize = 7,
    kEncodedFileBadFormatTag = 8,
    kEncodedFileBadKindTag = 9,
    kEncodedFileNoEntry = 10,
    kEncodedFileShortEntry = 11,
    kEncodedFileBufferSize = 12,
    kEncodedFileXmlError = 13,
};

// code 0 is success; systemError is the errno taken right after the failing call, where one is
// kept (for code 13 it is the XML parser's error code).
struct EncodedFileResult
{
    int code = kEncodedFileOk;
    uint32_t systemError = 0;
};

// The largest archive entry a reader accepts (bytes, uncompressed); larger entries give code 12.
constexpr uint32_t kMaxEncodedEntrySize = 256u * 1024u * 1024u;

// Reads the text of an encoded file; on failure the text is left unchanged.
EncodedFileResult ReadEncodedFile(const qzxEncodedFileHeader& header, const wxString& fileName,
                                  wxString& text);
// Writes the text as an encoded file. The file is replaced only when the whole file was written.
EncodedFileResult WriteEncodedFile(const qzxEncodedFileHeader& header, const wxString& fileName,
                                   const wxString& text);
// Takes one piece of the text of an encoded file being written.
using EncodedTextReceiver = std::function<void(const wxChar* text, size_t length)>;
// Writes the text that the producer hands to the receiver piece by piece, as WriteEncodedFile
// writes a whole text; the text is never held in memory as a whole. A producer that gives false
// leaves the file untouched: code 2 with ECANCELED.
EncodedFileResult WriteEncodedFilePieces(const qzxEncodedFileHeader& header, const wxString& fileName,
                                         const std::function<bool(const EncodedTextReceiver&)>& producer);
// The position of the first candidate kind tag the file holds after the format tag "qzXDPV1", or -1.
EncodedFileResult ProbeEncodedFileType(const wxString& fileName, const wxArrayString& candidates, int& index);
// 0 when a file of that name exists, 6 for a directory or another kind of file system object,
// 5 otherwise.
int CheckFileExists(const wxString& fileName);

// The message of a code, "$1" replaced by the file name; empty for 0.
wxString GetEncodedFileResultText(int code, const wxString& fileName);
// The message of a result with the system error line when there is a system error.
wxString FormatEncodedFileResult(const EncodedFileResult& result, const wxString& fileName);

// Combines the payload with the key stream of the parameter; applying it twice restores the bytes.
void ScrambleEncodedPayload(void* data, size_t size, int parameter);
