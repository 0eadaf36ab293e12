// Draws a tool image from its readable description into a PNG file with alpha.
//
//   make_tool_image <description> <output.png>
//   make_tool_image <description> <output.ico>   (a window icon: one 32-bit image with alpha)
//
// The description is a text file of lines; a line that starts with "#" is a comment. Coordinates are pixels
// from the top-left corner of the image (a pixel's centre lies at .5), colours "#rrggbb" or "#rrggbbaa", or
// "none". State lines set what the following shapes use:
//   size <width> <height>            image size (first; 24 24 when absent)
//   fill <colour>                    inside of closed shapes
//   stroke <colour>                  outline of closed shapes, and every line and arc
//   width <pixels>                   width of the outline
// Shapes, each filled and then outlined:
//   rect <x> <y> <w> <h> [<radius>]  rectangle, with rounded corners when a radius is given
//   ellipse <cx> <cy> <rx> <ry>
//   poly <x,y> <x,y> ...             closed polygon (even-odd rule)
//   line <x,y> <x,y> ...             open polyline, outlined only
//   arc <cx> <cy> <r> <from> <to>    circular arc, outlined only; degrees, clockwise from the
//                                    positive x axis as the screen shows it
// Every shape is sampled 4 x 4 times per pixel and laid over what is drawn before it.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Samples along each side of a pixel, so coverage comes in steps of 1/16.
constexpr int kSamples = 4;
constexpr double kPi = 3.14159265358979323846;

struct Point
{
    double x;
    double y;
};

// Channels run from 0 to 1 and are not multiplied by the alpha. A default Colour is "none".
struct Colour
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0; // 0 = none
};

struct Pixel
{
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
};

// Keeps the pixels as floating point, row by row from the top, so that shapes laid over each other
// do not add up rounding errors; bytes are made only on writing.
class Canvas
{
public:
    // The pixels start out fully transparent. The cast makes the product a size_t multiplication.
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Lays the colour over every pixel, weighted by the share of its samples inside the shape.
    template <typename Inside>
    void Paint(const Colour& colour, Inside inside)
    {
        // This is how "none" draws nothing, without sampling the shape.
        if (colour.a <= 0)
            return;
        for (int y = 0; y < m_height; ++y)
        {
            for (int x = 0; x < m_width; ++x)
            {
                int hits = 0;
                // Samples lie in the middle of their sub-squares, at 0.125, 0.375, 0.625 and 0.875
                // of the pixel in both directions.
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += inside(Point{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
                // Coverage scales the alpha: 8 hits of 16 with an alpha of 1 lay the colour on
                // with 0.5.
                if (hits)
                    Over(m_pixels[size_t(y) * m_width + x], colour, colour.a * hits / (kSamples * kSamples));
            }
        }
    }

    bool WritePng(const std::string& path) const;
    bool WriteIco(const std::string& path) const;

private:
    // Since the channels are not multiplied by alpha, each layer is weighted by its alpha and the
    // sum divided by the resulting one. Red at 0.5 over opaque white gives alpha 1, red 1 and
    // green and blue 0.5.
    static void Over(Pixel& p, const Colour& c, double alpha)
    {
        const double a = alpha + p.a * (1 - alpha);
        // Both layers are transparent, and the divisions below would be by zero.
        if (a <= 0)
            return;
        p.r = (c.r * alpha + p.r * p.a * (1 - alpha)) / a;
        p.g = (c.g * alpha + p.g * p.a * (1 - alpha)) / a;
        p.b = (c.b * alpha + p.b * p.a * (1 - alpha)) / a;
        p.a = a;
    }

    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};

// Rounds to the nearest byte and clamps: 0.5 becomes 128, anything above 1 becomes 255.
unsigned char Byte(double v)
{
    return static_cast<unsigned char>(std::clamp(std::lround(v * 255), 0L, 255L));
}

// False when the file cannot be opened, libpng reports an error or closing fails. A partly written
// file is left for main to remove.
bool Canvas::WritePng(const std::string& path) const
{
    std::vector<unsigned char> rgba;
    rgba.reserve(m_pixels.size() * 4);
    for (const Pixel& p : m_pixels)
    {
        // A pixel whose alpha rounds to 0 is written as four zero bytes, so no invisible colour
        // remains in the file.
        const bool clear = Byte(p.a) == 0;
        rgba.push_back(clear ? 0 : Byte(p.r));
        rgba.push_back(clear ? 0 : Byte(p.g));
        rgba.push_back(clear ? 0 : Byte(p.b));
        rgba.push_back(Byte(p.a));
    }
    // The byte buffer is finished before setjmp, so a jump out of libpng does not skip its
    // construction or destruction.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // With no handlers given, libpng prints its error and jumps to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false; // survives the long jump of a libpng error
    // The first pass gets 0 and writes; an error comes back here with another value and skips the
    // block. As ok is set last, it then is still false.
    if (info && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < m_height; ++y)
            png_write_row(png, &rgba[size_t(y) * m_width * 4]);
        png_write_end(png, nullptr);
        ok = true;
    }
    // Reached on success and on error alike; libpng accepts null structures here.
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed in either case, and data that fails to reach
    // the disk at that point counts as an error.
    return std::fclose(file) == 0 && ok;
}

// Little-endian fields of the icon file; bytes past the fourth are zero.
void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    // The test for i < 4 comes before the shift, because shifting a 32-bit value by 32 or more is
    // undefined. 40 in 4 bytes gives 28 00 00 00 in hex.
    for (int i = 0; i < bytes; ++i)
        out.push_back(i < 4 ? static_cast<unsigned char>(value >> (8 * i)) : 0);
}

// Builds the whole icon in memory: directory, bitmap header, colour rows, mask rows. The sizes are
// worked out first because the fields that state them precede the data.
bool Canvas::WriteIco(const std::string& path) const
{
    // A 6-byte file header and one 16-byte entry, so the image begins at offset 22.
    constexpr uint32_t kDirectorySize = 6 + 16;
    constexpr uint32_t kHeaderSize = 40;
    // One bit per pixel, with rows padded to 4 bytes: a width of 24 takes 4 bytes, 33 takes 8.
    const uint32_t maskRow = ((uint32_t(m_width) + 31) / 32) * 4;
    const uint32_t pixelBytes = uint32_t(m_width) * m_height * 4;
    // For 24 x 24 this is 40 + 2304 + 96 = 2440 bytes.
    const uint32_t imageSize = kHeaderSize + pixelBytes + maskRow * m_height;
    std::vector<unsigned char> out;
    PutLe(out, 0, 2);
    PutLe(out, 1, 2); // icon
    PutLe(out, 1, 2); // one image
    // The field is a single byte, and the icon format writes a side of 256 as 0.
    PutLe(out, m_width >= 256 ? 0 : m_width, 1);
    PutLe(out, m_height >= 256 ? 0 : m_height, 1);
    PutLe(out, 0, 2);
    PutLe(out, 1, 2);  // planes
    PutLe(out, 32, 2); // bits per pixel
    PutLe(out, imageSize, 4);
    PutLe(out, kDirectorySize, 4);
    PutLe(out, kHeaderSize, 4);
    PutLe(out, m_width, 4);
    PutLe(out, uint32_t(m_height) * 2, 4); // colour rows and mask rows
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, 0, 4); // uncompressed
    PutLe(out, pixelBytes, 4);
    // Four unused fields that complete the 40 bytes announced as the header size.
    PutLe(out, 0, 16);
    // Bitmap rows go from bottom to top, with the bytes in the order blue, green, red, alpha.
    for (int y = m_height - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x)
        {
            const Pixel& p = m_pixels[size_t(y) * m_width + x];
            const bool clear = Byte(p.a) == 0;
            out.push_back(clear ? 0 : Byte(p.b));
            out.push_back(clear ? 0 : Byte(p.g));
            out.push_back(clear ? 0 : Byte(p.r));
            out.push_back(Byte(p.a));
        }
    // The mask marks the fully transparent pixels.
    for (int y = m_height - 1; y >= 0; --y)
    {
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in the second byte.
        std::vector<unsigned char> row(maskRow, 0);
        for (int x = 0; x < m_width; ++x)
            if (Byte(m_pixels[size_t(y) * m_width + x].a) == 0)
                row[size_t(x) / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A stream that failed to open or to write stays failed, so this one test covers opening,
    // writing and flushing.
    return bool(file.flush());
}

// Distance to the nearest point of the segment. Clamping t measures points beyond an end from that
// end, which gives lines round ends and corners.
double SegmentDistance(const Point& p, const Point& a, const Point& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Equal end points have no direction; t = 0 then gives the distance to that point.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Follows a ray from p to the right and flips the result at each edge it crosses, so an area
// enclosed twice is outside.
bool InsidePolygon(const Point& p, const std::vector<Point>& poly)
{
    bool inside = false;
    // j trails i by one and starts at the last point, which includes the closing edge.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        // Exactly one end must lie below the ray: this leaves out horizontal edges, whose division
        // would be by zero, and counts a corner met by the ray consistently for both its edges.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

// The outline is centred on the path, half its width on either side. A sample near several
// segments still counts once, so translucent strokes do not darken at corners.
bool OnOutline(const Point& p, const std::vector<Point>& points, bool closed, double halfWidth)
{
    const size_t n = points.size();
    if (n == 1)
        return std::hypot(p.x - points[0].x, p.y - points[0].y) <= halfWidth;
    // Four points give edges 0 to 2 when open; when closed also edge 3, which the modulo leads
    // back to point 0.
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
        if (SegmentDistance(p, points[i], points[(i + 1) % n]) <= halfWidth)
            return true;
    return false;
}

// Appends points including both ends, at most 5 degrees apart and in no fewer than 4 steps: 90
// degrees give 18 steps and 19 points.
void AddArc(std::vector<Point>& points, double cx, double cy, double rx, double ry, double from, double to)
{
    const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(to - from) / 5)));
    for (int i = 0; i <= steps; ++i)
    {
        // As y grows downwards, rising angles run clockwise on the screen; a smaller end angle
        // runs the other way.
        const double angle = (from + (to - from) * i / steps) * kPi / 180;
        points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
    }
}

// Goes clockwise from the top right corner. The straight sides are not added: they arise between
// the last point of one arc and the first of the next.
std::vector<Point> RoundedRect(double x, double y, double w, double h, double r)
{
    std::vector<Point> points;
    // Keeps opposite corners from overlapping: a 10 x 4 rectangle with radius 3 gets radius 2.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0)
        return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    AddArc(points, x + w - r, y + r, r, r, -90, 0);
    AddArc(points, x + w - r, y + h - r, r, r, 0, 90);
    AddArc(points, x + r, y + h - r, r, r, 90, 180);
    AddArc(points, x + r, y + r, r, r, 180, 270);
    return points;
}

bool ParseColour(const std::string& text, Colour& colour)
{
    if (text == "none")
    {
        colour = Colour{};
        return true;
    }
    if (text.size() != 7 && text.size() != 9)
        return false;
    // With each digit checked here, stoi below has no reason to throw.
    if (text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    // Two hex digits become a share of 255: "#ff8000" gives 1, 0.502 and 0, with alpha 1 as no
    // fourth pair follows.
    const auto part = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    colour = Colour{part(1), part(3), part(5), text.size() == 9 ? part(7) : 1.0};
    return true;
}

bool ParsePoint(const std::string& text, Point& point)
{
    char comma = 0;
    std::istringstream in(text);
    // The peek refuses leftovers: "3,4" is a point, "3,4x" is not.
    return (in >> point.x >> comma >> point.y) && comma == ',' && in.peek() == EOF;
}

// Takes the rest of the line, so a trailing remark makes it fail. Checking how many numbers came
// is left to the caller.
bool ParseNumbers(std::istringstream& in, std::vector<double>& numbers)
{
    std::string word;
    while (in >> word)
    {
        // stod stops at the first character that does not fit; comparing the length used refuses
        // "12px".
        size_t used = 0;
        try
        {
            numbers.push_back(std::stod(word, &used));
        }
        catch (const std::exception&)
        {
            return false;
        }
        if (used != word.size())
            return false;
    }
    return true;
}

// Both colours start as none, so shapes stay invisible until a fill or stroke line has been read.
struct Style
{
    Colour fill;
    Colour stroke;
    double width = 1;
};

// The order matters: the outline is painted last and covers the edge of the filling by half its
// width.
void Draw(Canvas& canvas, const Style& style, const std::vector<Point>& points, bool closed)
{
    if (closed && points.size() >= 3)
        canvas.Paint(style.fill, [&](const Point& p) { return InsidePolygon(p, points); });
    if (!points.empty())
        canvas.Paint(style.stroke,
                     [&](const Point& p) { return OnOutline(p, points, closed, style.width / 2); });
}

// Draws the description's shapes in order; false with a message on the first faulty line.
bool Render(std::istream& input, const std::string& name, std::optional<Canvas>& canvas)
{
    // Carries over from line to line until another state line changes it.
    Style style;
    std::string text;
    for (unsigned line = 1; std::getline(input, text); ++line)
    {
        std::istringstream in(text);
        std::string command;
        if (!(in >> command) || command[0] == '#')
            continue;
        const auto fail = [&](const char* why)
        {
            std::cerr << name << ":" << line << ": " << why << ": " << text << "\n";
            return false;
        };
        if (command == "fill" || command == "stroke")
        {
            std::string value;
            in >> value;
            if (!ParseColour(value, command == "fill" ? style.fill : style.stroke))
                return fail("invalid colour");
            // Leaves before the default canvas is made, so fill and stroke lines may stand ahead
            // of size.
            continue;
        }
        if (command == "size")
        {
            std::vector<double> n;
            if (!ParseNumbers(in, n) || n.size() != 2 || n[0] < 1 || n[1] < 1 || n[0] > 256 || n[1] > 256)
                return fail("size needs a width and a height of 1 to 256");
            // Replaces any existing canvas, and with it what was drawn before; fractions are cut
            // off, so 24.7 gives 24.
            canvas.emplace(static_cast<int>(n[0]), static_cast<int>(n[1]));
            continue;
        }
        // The first line other than fill, stroke or size settles for the default size.
        if (!canvas)
            canvas.emplace(24, 24);
        if (command == "width")
        {
            std::vector<double> n;
            if (!ParseNumbers(in, n) || n.size() != 1 || n[0] <= 0)
                return fail("width needs one positive number");
            style.width = n[0];
        }
        else if (command == "poly" || command == "line")
        {
            std::vector<Point> points;
            std::string word;
            Point point{};
            while (in >> word)
            {
                if (!ParsePoint(word, point))
                    return fail("points are written x,y");
                points.push_back(point);
            }
            if (points.size() < (command == "poly" ? 3u : 2u))
                return fail("too few points");
            if (command == "poly")
                Draw(*canvas, style, points, true);
            else
                Draw(*canvas, Style{Colour{}, style.stroke, style.width}, points, false);
        }
        else if (command == "rect")
        {
            std::vector<double> n;
            if (!ParseNumbers(in, n) || (n.size() != 4 && n.size() != 5))
                return fail("rect needs x, y, width, height and an optional radius");
            Draw(*canvas, style, RoundedRect(n[0], n[1], n[2], n[3], n.size() == 5 ? n[4] : 0), true);
        }
        else if (command == "ellipse")
        {
            std::vector<double> n;
            if (!ParseNumbers(in, n) || n.size() != 4)
                return fail("ellipse needs cx, cy, rx, ry");
            std::vector<Point> points;
            AddArc(points, n[0], n[1], n[2], n[3], 0, 360);
            // The full circle ends on its starting point; dropping the repeat leaves 72 points,
            // and the closed outline joins the ends.
            points.pop_back();
            Draw(*canvas, style, points, true);
        }
        else if (command == "arc")
        {
            std::vector<double> n;
            if (!ParseNumbers(in, n) || n.size() != 5)
                return fail("arc needs cx, cy, r, from and to");
            std::vector<Point> points;
            AddArc(points, n[0], n[1], n[2], n[2], n[3], n[4]);
            Draw(*canvas, Style{Colour{}, style.stroke, style.width}, points, false);
        }
        else
        {
            return fail("unknown command");
        }
    }
    // A description without any shape gives a transparent picture, and on success main can count
    // on a canvas.
    if (!canvas)
        canvas.emplace(24, 24);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: make_tool_image <description> <output.png>\n";
        return 2;
    }
    std::ifstream input(argv[1]);
    if (!input)
    {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::optional<Canvas> canvas;
    const bool ok = Render(input, argv[1], canvas);
    const std::string output = argv[2];
    // The comparison is case-sensitive; other endings give a PNG.
    const bool ico = output.size() > 4 && output.compare(output.size() - 4, 4, ".ico") == 0;
    // ok is tested first because the canvas may not exist after a failed Render.
    const bool written = ok && (ico ? canvas->WriteIco(output) : canvas->WritePng(output));
    // Only a failed write removes the output; after a faulty description a file already at that
    // path is left alone.
    if (ok && !written)
    {
        std::remove(argv[2]);
        std::cerr << argv[2] << ": cannot be written\n";
    }
    return written ? 0 : 1;
}
