/*
 * Holds an XML tree and moves it between memory and an encoded data file. Load takes the decoded
 * UTF-16 units and parses them directly into root, while Save and SaveStream give
 * WriteEncodedFilePieces a callback that produces the text piece by piece. The header supplies the
 * root name and type that Reset, Load and SaveStream use.
 */
#include "common.wx/base/formats/qzxEncodedXMLFile.h"

#include "common.wx/base/formats/EncodedFileUnits.h"
#include "common.wx/base/formats/XMLParser.h"

#include "common.wx/base/texts/ResTextError.h"

namespace
{
qzx::ResTextError XMLParserError("qzxEncodedXMLFile", "XMLParserErr",
                                 "E10601 XML decode failure ($1). File = '$2'");
} // namespace

qzxEncodedXMLFile::qzxEncodedXMLFile(const qzxEncodedFileHeader& fileHeader) : header(fileHeader)
{
    Reset();
}

void qzxEncodedXMLFile::Reset()
{
    root = XMLNode::CreateRoot(header.GetRootName());
    root.AddAttribute(wxS("type"), header.GetTypeName());
}

EncodedFileResult qzxEncodedXMLFile::Load(const wxString& fileName)
{
    // The text's units are parsed as they are: no decoded copy of the whole text.
    std::u16string units;
    const EncodedFileResult read = ReadEncodedFileUnits(header, fileName, units);
    if (read.code != kEncodedFileOk)
    {
        // A failed read drops the former document as well, so callers find a fresh root and not
        // stale data.
        Reset();
        return read;
    }
    XMLResults results;
    // root is replaced before the error is checked, so after a parse error the former document is
    // gone. errorLine and errorColumn are written in that case alone and otherwise keep their
    // earlier values.
    root = XMLParser::ParseUtf16(units.c_str(), header.GetRootName(), &results);
    if (results.error != kXMLErrorNone)
    {
        errorLine = results.line;
        errorColumn = results.column;
        return EncodedFileResult{kEncodedFileXmlError, static_cast<uint32_t>(results.error)};
    }
    return EncodedFileResult{};
}

EncodedFileResult qzxEncodedXMLFile::Save(const wxString& fileName)
{
    return WriteEncodedFilePieces(header, fileName,
                                  [this](const EncodedTextReceiver& receiver)
                                  {
                                      root.WriteText(receiver);
                                      return true;
                                  });
}

EncodedFileResult qzxEncodedXMLFile::SaveStream(const qzxEncodedFileHeader& header, const wxString& fileName,
                                                const std::function<bool(XMLStreamWriter&)>& content)
{
    return WriteEncodedFilePieces(header, fileName,
                                  [&header, &content](const EncodedTextReceiver& receiver)
                                  {
                                      XMLStreamWriter out(receiver);
                                      // The root and its type attribute go out before the content
                                      // runs, so the content writes inside the root and must not
                                      // start it itself.
                                      out.StartElement(header.GetRootName());
                                      out.AddAttribute(wxS("type"), header.GetTypeName());
                                      // Giving up here skips Finish and passes the false on to
                                      // WriteEncodedFilePieces, which decides the result code.
                                      if (!content(out))
                                          return false;
                                      out.Finish();
                                      return true;
                                  });
}

wxString FormatEncodedXMLFileResult(const EncodedFileResult& result, const wxString& fileName)
{
    // The parser's error travels in systemError. The format is %u followed by a plain letter d, so
    // error 7 appears as "7d".
    if (result.code == kEncodedFileXmlError)
        return XMLParserError.Format2(wxString::Format(wxS("%ud"), static_cast<unsigned>(result.systemError)),
                                      fileName);
    return FormatEncodedFileResult(result, fileName);
}
