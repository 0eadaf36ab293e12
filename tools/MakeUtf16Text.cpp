// Converts a UTF-8 text file into the form in which the program reads its text files: UTF-16LE
// with the byte-order mark FF FE and every line ending in CR LF.
//
//   make_utf16_text <input> <output>
//
// A UTF-8 byte-order mark at the start of the input is dropped; LF and CR LF line ends both
// become CR LF. Invalid UTF-8 stops the conversion with a message naming the line, and the output
// is then left as it was.
#include "common/Utf8Text.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{
void PutUnit(std::string& out, uint32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

void PutCodePoint(std::string& out, uint32_t c)
{
    if (c < 0x10000)
    {
        PutUnit(out, c);
        return;
    }
    c -= 0x10000;
    PutUnit(out, 0xD800 | (c >> 10));
    PutUnit(out, 0xDC00 | (c & 0x3FF));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: make_utf16_text <input> <output>\n";
        return 2;
    }
    const std::string inputPath = argv[1];
    const std::string outputPath = argv[2];
    std::ifstream input(inputPath, std::ios::binary);
    if (!input)
    {
        std::cerr << inputPath << ": cannot be read\n";
        return 1;
    }
    const std::string in((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());

    std::string out = "\xFF\xFE";
    size_t pos = in.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    unsigned line = 1;
    while (pos < in.size())
    {
        if (in[pos] == '\r' && pos + 1 < in.size() && in[pos + 1] == '\n')
            ++pos;
        uint32_t c = 0;
        if (!DecodeUtf8CodePoint(reinterpret_cast<const unsigned char*>(in.data()), in.size(), pos, c))
        {
            std::cerr << inputPath << ":" << line << ": invalid UTF-8\n";
            return 1;
        }
        if (c == '\n')
        {
            PutUnit(out, '\r');
            ++line;
        }
        PutCodePoint(out, c);
    }

    // Written beside the target and renamed over it, so a failed run leaves no half file.
    const std::string temporary = outputPath + ".tmp";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        output.write(out.data(), static_cast<std::streamsize>(out.size()));
        output.flush();
        if (!output)
        {
            std::cerr << temporary << ": cannot be written\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), outputPath.c_str()) != 0)
    {
        std::cerr << outputPath << ": cannot be replaced\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
