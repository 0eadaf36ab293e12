/*
 * Measures a parameter list in XML three ways: parsing it next to expat, loading it into a vector,
 * and writing it from a vector. FillVector builds the model and WriteList turns it into text;
 * ListFile stores that text once in a temporary file which both reading benchmarks share. The
 * comparison with expat takes its own clock readings around each side and reports them as
 * counters, while the other two rely on the framework's timing.
 */
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/params/ParameterObjectVectorXMLWriter.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common.wx/base/formats/XMLNode.h"
#include "support/FileBytes.h"
#include "BestTime.h"
#include "FreshHeap.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

namespace
{
// Also the item count behind the items-per-second figures, so it has to match what FillVector
// creates.
constexpr int kObjects = 5000;

// A device model of 5000 parameters with the properties a parameter carries.
void FillVector(qzx::ParameterObjectVector& v)
{
    for (int i = 0; i < kObjects; ++i)
    {
        const int32_t id = 0x20000 + i;
        // Runs from -300 at i = 0 through 0 at i = 2400 to 324.875 at i = 4999, so negative and
        // fractional numbers both occur.
        const double value = i * 0.125 - 300.0;
        v.CreateAndSetProperty(id, "value", wxVariant(value), SetMode::AssignOrAdd);
        v.SetProperty(id, "value_2", wxVariant(value / 3.0), SetMode::AssignOrAdd);
        v.SetProperty(id, "value_def", wxVariant(0.0), SetMode::AssignOrAdd);
        v.SetProperty(id, "limit_lo", wxVariant(-1000.0), SetMode::AssignOrAdd);
        v.SetProperty(id, "limit_hi", wxVariant(1000.5), SetMode::AssignOrAdd);
        // The ampersand must be escaped in XML, so writing and reading both have to deal with an
        // entity in every label.
        v.SetProperty(id, "label", wxVariant(wxString::Format("Parameter %d & more", i)),
                      SetMode::AssignOrAdd);
        v.SetProperty(id, "unit", wxVariant(wxString("rpm")), SetMode::AssignOrAdd);
        v.SetProperty(id, "prec", MakeLongVariant(i % 4), SetMode::AssignOrAdd);
        v.SetProperty(id, "pwl_rd", MakeULongVariant(1), SetMode::AssignOrAdd);
        v.SetProperty(id, "pwl_wr", MakeULongVariant(3), SetMode::AssignOrAdd);
    }
}

wxString WriteList(const qzx::ParameterObjectVector& v)
{
    XMLNode root = XMLNode::CreateRoot("DevParameterVector");
    qzx::WriteParameterObjectVectorXML(root, v);
    return root.ToString();
}

// The list written once into a UTF-8 file with its byte-order mark, shared by the benchmarks.
class ListFile
{
public:
    static const ListFile& Get()
    {
        // Built on the first call, which both callers make before their loop, and kept until the
        // process ends, so the path reference they hold stays valid.
        static const ListFile file;
        return file;
    }
    const wxString& Path() const { return m_path; }

private:
    ListFile()
    {
        qzx::ParameterObjectVector v;
        FillVector(v);
        const std::string path = m_folder.File("parameters.xml");
        // The mark is put in front by hand, as WriteList returns only the text.
        testsupport::WriteFileBytes(path, "\xEF\xBB\xBF" + WriteList(v).utf8_string());
        m_path = wxString::FromUTF8(path);
    }

    testsupport::TempFolder m_folder;
    wxString m_path;
};

// Reads the file and parses it with expat, looking at every attribute as a tree builder would.
size_t ParseWithExpat(const wxString& path)
{
    // Reading the file is part of the measured time here, as it is for XMLNode::ParseFile.
    const std::string bytes = testsupport::ReadFileBytes(path.utf8_string());
    XML_Parser parser = XML_ParserCreate(nullptr);
    size_t attributes = 0;
    // The handlers are passed as plain function pointers and cannot capture, so the counter
    // reaches them through expat's user data.
    XML_SetUserData(parser, &attributes);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char** atts)
        {
            // expat passes names and values alternately and ends the array with a null pointer:
            // two attributes make four strings and the null, and the loop counts 2.
            for (; *atts; atts += 2)
                ++*static_cast<size_t*>(data);
        },
        [](void*, const XML_Char*) {});
    // The final 1 tells expat that this buffer is the whole document. The length is an int, so the
    // file must stay below 2 GB.
    XML_Parse(parser, bytes.data(), int(bytes.size()), 1);
    XML_ParserFree(parser);
    return attributes;
}

// Our parse of the file (tree built and released) against expat's, in the same run, each from
// the heap of a fresh process; wall and process CPU time.
void ParameterListParseVsExpat(benchmark::State& state)
{
    const wxString& path = ListFile::Get().Path();
    Clocks ours, expat;
    for (auto _ : state)
    {
        // The reset runs before the clock is read, so its own cost is not counted; the same holds
        // for the one before expat.
        ResetHeapToFreshState();
        const Clocks t0 = Clocks::Now();
        {
            // The enclosing block destroys the tree before t1 is taken, which puts its release
            // into our time.
            XMLNode root = XMLNode::ParseFile(path, "DevParameterVector");
            benchmark::DoNotOptimize(root.GetChildNodeCount());
        }
        const Clocks t1 = Clocks::Now();
        ResetHeapToFreshState();
        const Clocks t2 = Clocks::Now();
        benchmark::DoNotOptimize(ParseWithExpat(path));
        const Clocks t3 = Clocks::Now();
        const Clocks oursStep = t1 - t0;
        const Clocks expatStep = t3 - t2;
        ours = {ours.cpu + oursStep.cpu, ours.wall + oursStep.wall};
        expat = {expat.cpu + expatStep.cpu, expat.wall + expatStep.wall};
    }
    // The sums are divided by the iterations to give means: 300 ms over 10 iterations is reported
    // as 30. The ratios need no division, as both sides ran equally often.
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours.wall * 1000 / n;
    state.counters["expat_ms"] = expat.wall * 1000 / n;
    state.counters["ratio"] = ours.wall / expat.wall;
    state.counters["ours_cpu_ms"] = ours.cpu * 1000 / n;
    state.counters["expat_cpu_ms"] = expat.cpu * 1000 / n;
    state.counters["cpu_ratio"] = ours.cpu / expat.cpu;
    // The list is the root's first child, and its children are the parameters. This extra parse
    // runs after the loop and only supplies the counter.
    const XMLNode list = XMLNode::ParseFile(path, "DevParameterVector").GetChildNode(0);
    state.counters["parameters"] = list.GetChildNodeCount();
}
BENCHMARK(ParameterListParseVsExpat)->Unit(benchmark::kMillisecond);

// File to a filled vector: parse, then read every object and property.
void ParameterListLoad(benchmark::State& state)
{
    const wxString& path = ListFile::Get().Path();
    for (auto _ : state)
    {
        qzx::ParameterObjectVector v;
        const XMLNode root = XMLNode::ParseFile(path, "DevParameterVector");
        qzx::ReadParameterObjectVectorXML(root, v);
        benchmark::DoNotOptimize(v.GetCount());
    }
    // The vectors of the loop no longer exist here, so the file is loaded once more to report how
    // many objects a load yields.
    qzx::ParameterObjectVector check;
    qzx::ReadParameterObjectVectorXML(XMLNode::ParseFile(path, "DevParameterVector"), check);
    state.counters["parameters"] = double(check.GetCount());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(ParameterListLoad)->Unit(benchmark::kMillisecond);

// Vector to XML text.
void ParameterListWrite(benchmark::State& state)
{
    qzx::ParameterObjectVector v;
    // Filled once before the loop, so only the building of the XML tree, its conversion to text
    // and their release are measured.
    FillVector(v);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteList(v).length());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(ParameterListWrite)->Unit(benchmark::kMillisecond);
} // namespace
