// Draws the background picture of a schematic from its readable description into a PNG file,
// with wxImage pixel operations only (no display needed).
//
//   make_schematic_picture <description> <output.png>
//
// The description is a text file of lines; a line that starts with "#" is a comment. Coordinates
// are pixels from the top-left corner; colours "#rrggbb" or "#rrggbbaa". Shapes are laid over what
// is drawn before them, circles sampled 4 x 4 times per pixel.
//   size <width> <height>                      picture size (first line; 1 to 4096 each)
//   fill <x> <y> <w> <h> <colour>              rectangle
//   gradient <x> <y> <w> <h> <top> <bottom>    rectangle shaded from top to bottom
//   disc <cx> <cy> <r> <colour>                filled circle
//   ring <cx> <cy> <r> <width> <colour>        circle outline of that width, centred on r
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>

namespace
{
constexpr int kMaxSide = 4096;
constexpr int kSamples = 4;

struct Colour
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

bool ParseColour(const std::string& text, Colour& colour)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    const auto part = [&text](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    colour = Colour{part(1), part(3), part(5), text.size() == 9 ? part(7) : 1.0};
    return true;
}

class Canvas
{
public:
    Canvas(int width, int height) : m_image(width, height)
    {
        m_image.InitAlpha();
        std::fill(m_image.GetData(), m_image.GetData() + width * height * 3, 0);
        std::fill(m_image.GetAlpha(), m_image.GetAlpha() + width * height, 0);
    }

    // Lays the colour over the pixel with the coverage (0 ... 1).
    void Blend(int x, int y, const Colour& colour, double coverage)
    {
        if (x < 0 || y < 0 || x >= m_image.GetWidth() || y >= m_image.GetHeight())
            return;
        const double a = colour.a * coverage;
        if (a <= 0)
            return;
        const double below = m_image.GetAlpha(x, y) / 255.0;
        const double out = a + below * (1 - a);
        const auto mix = [&](double top, unsigned char under) {
            return static_cast<unsigned char>(
                std::lround(255 * (top * a + under / 255.0 * below * (1 - a)) / out));
        };
        m_image.SetRGB(x, y, mix(colour.r, m_image.GetRed(x, y)), mix(colour.g, m_image.GetGreen(x, y)),
                       mix(colour.b, m_image.GetBlue(x, y)));
        m_image.SetAlpha(x, y, static_cast<unsigned char>(std::lround(out * 255)));
    }

    void Fill(int x, int y, int w, int h, const Colour& top, const Colour& bottom)
    {
        for (int j = 0; j < h; ++j)
        {
            const double t = h > 1 ? static_cast<double>(j) / (h - 1) : 0;
            const Colour c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                           top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
            for (int i = 0; i < w; ++i)
                Blend(x + i, y + j, c, 1.0);
        }
    }

    // Circle of radius outer, less the circle of radius inner (negative: none).
    void Annulus(double cx, double cy, double outer, double inner, const Colour& colour)
    {
        const int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
        const int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                    {
                        const double d =
                            std::hypot(x + (sx + 0.5) / kSamples - cx, y + (sy + 0.5) / kSamples - cy);
                        hits += d <= outer && d >= inner;
                    }
                Blend(x, y, colour, hits / double(kSamples * kSamples));
            }
    }

    bool Save(const std::string& path)
    {
        return m_image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    }

private:
    wxImage m_image;
};

int Fail(int line, const std::string& what)
{
    std::cerr << "make_schematic_picture: line " << line << ": " << what << "\n";
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: make_schematic_picture <description> <output.png>\n";
        return 2;
    }
    wxInitializer initializer;
    wxLog::EnableLogging(false);
    wxImage::AddHandler(new wxPNGHandler);
    std::ifstream in(argv[1]);
    if (!in)
        return Fail(0, "cannot read the description");
    std::unique_ptr<Canvas> canvas;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line)
    {
        std::istringstream words(text);
        std::string command;
        if (!(words >> command) || command[0] == '#')
            continue;
        if (command == "size")
        {
            int w = 0, h = 0;
            if (canvas || !(words >> w >> h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
                return Fail(line, "size comes first, with a width and a height of 1 to 4096");
            canvas = std::make_unique<Canvas>(w, h);
            continue;
        }
        if (!canvas)
            return Fail(line, "size must come first");
        std::string c1, c2;
        Colour first, second;
        if (command == "fill" || command == "gradient")
        {
            int x = 0, y = 0, w = 0, h = 0;
            if (!(words >> x >> y >> w >> h >> c1) || !ParseColour(c1, first) || w < 0 || h < 0 ||
                w > kMaxSide || h > kMaxSide)
                return Fail(line, command + " needs x, y, width, height and a colour");
            second = first;
            if (command == "gradient" && (!(words >> c2) || !ParseColour(c2, second)))
                return Fail(line, "gradient needs a bottom colour");
            canvas->Fill(x, y, w, h, first, second);
        }
        else if (command == "disc" || command == "ring")
        {
            double cx = 0, cy = 0, r = 0, width = 0;
            if (!(words >> cx >> cy >> r) || (command == "ring" && !(words >> width)) || !(words >> c1) ||
                !ParseColour(c1, first) || r <= 0 || r > kMaxSide || width < 0 || width > kMaxSide)
                return Fail(line, command + " needs a centre, a radius" +
                                      (command == "ring" ? ", a width" : "") + " and a colour");
            if (command == "disc")
                canvas->Annulus(cx, cy, r, -1, first);
            else
                canvas->Annulus(cx, cy, r + width / 2, r - width / 2, first);
        }
        else
            return Fail(line, "unknown command " + command);
    }
    if (!canvas)
        return Fail(0, "no size");
    if (!canvas->Save(argv[2]))
        return Fail(0, "cannot write the picture");
    return 0;
}
