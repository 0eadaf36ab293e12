/*
 * Exercises a store of property objects as it is filled, searched, filtered, moved and marked, and
 * the calculator bridge that reads and writes the same store. Each test builds its own vector, so
 * none depends on another. Observers are passed along with the changing calls, and the tests
 * compare what they gathered with the calls that really altered something. Ids are listed in the
 * order in which the objects were created, so the expected lists depend on the order of the setup
 * calls.
 */
#include "common.wx/base/params/ParameterObjectVector.h"

#include "common.wx/base/params/ModifiedOrCreatedCollector.h"
#include "common.wx/base/params/ParameterObjectFilterAND.h"
#include "common.wx/base/params/ParameterObjectRPNCalcVar.h"
#include "common.wx/base/values/ULongVariantData.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/RPNCalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qzx::ModifiedOrCreatedCollector;
using qzx::ParameterIdList;
using qzx::ParameterObject;
using qzx::ParameterObjectFilter;
using qzx::ParameterObjectFilterAND;
using qzx::ParameterObjectObserver;
using qzx::ParameterObjectRPNCalcVar;
using qzx::ParameterObjectVector;

// Records every notification as a line of text.
class RecordingObserver : public ParameterObjectObserver
{
public:
    bool OnObjectCreated(int32_t id, ParameterObject*) override
    {
        log.push_back("created " + std::to_string(id));
        return true;
    }
    bool OnPropertyChanged(int32_t id, ParameterObject*, const wxString& name) override
    {
        log.push_back("changed " + std::to_string(id) + " " + name.ToStdString());
        return true;
    }
    std::vector<std::string> log;
};

// Accepts objects whose id is at least a bound.
class IdAtLeast : public ParameterObjectFilter
{
public:
    explicit IdAtLeast(int32_t bound) : m_bound(bound) {}
    bool Accept(const ParameterObject& object) const override { return object.GetId() >= m_bound; }
    std::unique_ptr<ParameterObjectFilter> Clone() const override
    {
        return std::make_unique<IdAtLeast>(m_bound);
    }

private:
    int32_t m_bound;
};

// A filter whose clone is null.
class CloneLess : public ParameterObjectFilter
{
public:
    // Rejecting here makes a wrong use visible: an AND filter that asked this object instead of
    // its null clone would refuse objects that the other filter accepts.
    bool Accept(const ParameterObject&) const override { return false; }
    std::unique_ptr<ParameterObjectFilter> Clone() const override { return nullptr; }
};

// Starts from an empty list because GetIds appends to the list it is given and does not clear it.
ParameterIdList Ids(const ParameterObjectVector& v)
{
    ParameterIdList ids;
    v.GetIds(ids);
    return ids;
}

TEST(ParameterObjectVector, CreateObjectRefusesPresentIds)
{
    ParameterObjectVector v;
    RecordingObserver observer;
    EXPECT_TRUE(v.CreateObject(5, &observer));
    v.SetProperty(5, "label", wxVariant(wxString("Speed")), SetMode::AssignOrAdd);
    // A refused creation must leave the existing object alone: its label survives, no second
    // notification is logged and the count stays at 1.
    EXPECT_FALSE(v.CreateObject(5, &observer));
    EXPECT_EQ(v.GetString(5, "label", ""), "Speed");
    EXPECT_EQ(observer.log, std::vector<std::string>{"created 5"});
    EXPECT_EQ(v.GetCount(), 1u);
}

TEST(ParameterObjectVector, SetPropertyNotifiesOnlyChanges)
{
    ParameterObjectVector v;
    v.CreateObject(1);
    RecordingObserver observer;
    EXPECT_TRUE(v.SetProperty(1, "value", wxVariant(1.0), SetMode::AssignOrAdd, &observer));
    // Writing an equal value succeeds but is not reported. The two expected log lines come from
    // adding 1.0 above and from changing it to 2.0 below; the refused text and the null value add
    // none.
    EXPECT_TRUE(v.SetProperty(1, "value", wxVariant(1.0), SetMode::AssignOrAdd, &observer));
    EXPECT_FALSE(v.SetProperty(1, "value", wxVariant(wxString("x")), SetMode::AssignOrAdd, &observer));
    EXPECT_TRUE(v.SetProperty(1, "value", wxVariant(2.0), SetMode::AssignOrAdd, &observer));
    EXPECT_TRUE(v.SetProperty(1, "value", wxVariant(), SetMode::RemoveOrAdd, &observer));
    EXPECT_FALSE(v.SetProperty(2, "value", wxVariant(1.0), SetMode::AssignOrAdd, &observer));
    EXPECT_EQ(observer.log, (std::vector<std::string>{"changed 1 value", "changed 1 value"}));
}

TEST(ParameterObjectVector, CollectorKeepsFirstReportOrder)
{
    ParameterObjectVector v;
    v.CreateObject(9);
    ModifiedOrCreatedCollector collector;
    v.SetProperty(9, "a", MakeLongVariant(1), SetMode::AssignOrAdd, &collector);
    v.SetProperty(9, "b", MakeLongVariant(1), SetMode::AssignOrAdd, &collector);
    v.SetProperty(9, "a", MakeLongVariant(2), SetMode::AssignOrAdd, &collector);
    EXPECT_TRUE(v.CreateAndSetProperty(4, "a", MakeLongVariant(1), SetMode::AssignOrAdd, &collector));
    // The result tells whether the object was created, not whether the value was stored: object 4
    // exists by now, so the answer is false although the value becomes 3.
    EXPECT_FALSE(v.CreateAndSetProperty(4, "a", MakeLongVariant(3), SetMode::AssignOrAdd, &collector));
    EXPECT_EQ(v.GetLong(4, "a", 0), 3);
    collector.OnSpare3(7, nullptr);
    collector.OnSpare5(8, nullptr);
    // Object 9 was reported three times but keeps the single place of its first report. Of the two
    // spare notifications, the one for 7 adds its id and the one for 8 does not.
    EXPECT_EQ(collector.GetIds(), (ParameterIdList{9, 4, 7}));
    collector.Clear();
    EXPECT_TRUE(collector.GetIds().empty());
}

TEST(ParameterObjectVector, MoveFrom)
{
    ParameterObjectVector source;
    for (int32_t id : {3, 5, 6, 7, 8})
        source.CreateAndSetProperty(id, "n", MakeLongVariant(id), SetMode::AssignOrAdd);
    ParameterObjectVector target;
    target.CreateObject(100);

    // The order of this list does not decide the result: 5 and 7 arrive in the source's order, and
    // 42, which no object has, is skipped.
    const ParameterIdList some{7, 5, 42};
    // Looks up 5 before the move so that the same lookup afterwards would expose a position
    // remembered from before.
    EXPECT_NE(source.FindObject(5), nullptr);
    target.MoveFrom(source, &some);
    EXPECT_EQ(Ids(target), (ParameterIdList{5, 7}));
    EXPECT_EQ(Ids(source), (ParameterIdList{3, 6, 8}));
    EXPECT_EQ(source.FindObject(5), nullptr);
    EXPECT_FALSE(target.HasObject(100));
    EXPECT_EQ(target.GetLong(7, "n", 0), 7);

    target.MoveFrom(source);
    EXPECT_EQ(Ids(target), (ParameterIdList{3, 6, 8}));
    EXPECT_EQ(source.GetCount(), 0u);
    EXPECT_EQ(source.FindObject(3), nullptr);
    EXPECT_FALSE(target.HasObject(5));

    // Moving a vector into itself changes nothing.
    target.MoveFrom(target);
    EXPECT_EQ(Ids(target), (ParameterIdList{3, 6, 8}));
    // A move replaces the target's contents, as the loss of object 100 showed. None of the listed
    // ids is in the target now, so handling this as an ordinary move would leave it empty.
    target.MoveFrom(target, &some);
    EXPECT_EQ(Ids(target), (ParameterIdList{3, 6, 8}));
    EXPECT_EQ(target.GetLong(8, "n", 0), 8);
}

TEST(ParameterObjectVector, ReadsOfAbsentThingsGiveDefaults)
{
    ParameterObjectVector v;
    // 0x1FF is 511 and does not fit in a byte: GetUChar yields the low byte 0xFF, while the wider
    // readers give the whole value.
    v.CreateAndSetProperty(1, "u", MakeULongVariant(0x1FF), SetMode::AssignOrAdd);
    // GetAt and GetIdAt take a position, not an id. With one object, position 0 gives id 1 and
    // position 1 is already past the end.
    EXPECT_EQ(v.GetAt(1), nullptr);
    EXPECT_EQ(v.GetIdAt(1), 0);
    EXPECT_EQ(v.GetIdAt(0), 1);
    EXPECT_EQ(v.GetProperties(2).GetCount(), 0u);
    EXPECT_EQ(v.FindProperties(2), nullptr);
    EXPECT_EQ(v.GetUChar(1, "u"), 0xFF);
    EXPECT_EQ(v.GetUInt(1, "u"), 0x1FFu);
    EXPECT_EQ(v.GetDouble(2, "u", 1.5), 1.5);
    EXPECT_EQ(v.GetFloat(1, "u", 0), 511.0f);
    EXPECT_EQ(v.GetString(1, "u", ""), "511");
    EXPECT_TRUE(v.GetBool(1, "u", false));
    EXPECT_EQ(v.GetVariant(1, "none", wxVariant(2.0)).GetDouble(), 2.0);
    EXPECT_TRUE(v.HasProperty(1, "u"));
    EXPECT_FALSE(v.HasProperty(2, "u"));
    EXPECT_TRUE(v.IsPropertyType(1, "u", "ulong"));
    EXPECT_FALSE(v.RemoveProperty(2, "u"));
    EXPECT_FALSE(v.RemoveProperty(1, "x"));
    EXPECT_FALSE(v.RenameProperty(2, "a", "u"));
    EXPECT_EQ(v.MarkModified(2), 0u);
}

TEST(ParameterObjectVector, ModifiedMarks)
{
    ParameterObjectVector v;
    for (int32_t id : {1, 2, 3})
    {
        v.CreateAndSetProperty(id, "a", MakeLongVariant(1), SetMode::AssignOrAdd);
        v.SetProperty(id, "b", MakeLongVariant(1), SetMode::AssignOrAdd);
    }
    EXPECT_FALSE(v.IsModified(1));
    EXPECT_EQ(v.MarkModified(1), 2u);
    EXPECT_TRUE(v.IsModified(1));
    EXPECT_EQ(v.MarkPropertyModified(2, "b"), 1u);
    EXPECT_TRUE(v.IsPropertyModified(2, "b"));
    EXPECT_FALSE(v.IsPropertyModified(2, "a"));
    // The star addresses both properties and the result is 2 although only b carried a mark.
    // ClearModified at the end of the test differs: it returns 0 once no mark is left.
    EXPECT_EQ(v.ClearPropertyModified(2, "*"), 2u);
    v.MarkModified(2);
    v.MarkModified(3);
    const ParameterIdList some{2};
    v.ClearModifiedByIds(&some);
    EXPECT_TRUE(v.IsModified(1));
    EXPECT_FALSE(v.IsModified(2));
    EXPECT_TRUE(v.IsModified(3));
    v.ClearModifiedByIds(nullptr);
    EXPECT_FALSE(v.IsModified(1));
    EXPECT_EQ(v.ClearModified(1), 0u);
}

TEST(ParameterObjectVector, CopiesAndRenames)
{
    ParameterObjectVector v;
    v.CreateAndSetProperty(1, "value_def", wxVariant(1.0), SetMode::AssignOrAdd);
    v.CreateAndSetProperty(2, "value_def", wxVariant(2.0), SetMode::AssignOrAdd);
    v.SetProperty(2, "value_2", wxVariant(9.0), SetMode::AssignOrAdd);
    v.CreateAndSetProperty(3, "value_def", wxVariant(3.0), SetMode::AssignOrAdd);
    v.CreateObject(4);

    const IdAtLeast fromTwo(2);
    // The new name comes first, the old one second. The filter leaves out object 1, object 2 keeps
    // its 9.0, and object 4 has nothing to rename, so only object 3 counts.
    EXPECT_EQ(v.RenamePropertyAll(&fromTwo, "value_2", "value_def"), 1u); // object 2 has both names
    EXPECT_TRUE(v.HasProperty(1, "value_def"));
    EXPECT_EQ(v.GetDouble(2, "value_2", 0), 9.0);
    EXPECT_EQ(v.GetDouble(3, "value_2", 0), 3.0);
    EXPECT_EQ(v.RenamePropertyAll(nullptr, "value_2", "value_def"), 1u);

    PropertyMap target;
    EXPECT_TRUE(v.CopyPropertyAs(3, target, "value_2", "copy"));
    EXPECT_EQ(target.GetDouble("copy", 0), 3.0);
    EXPECT_TRUE(v.CopyPropertyTo(2, target, "value_2"));
    EXPECT_EQ(target.GetDouble("value_2", 0), 9.0);
    // Having nothing to copy is no failure: object 42 does not exist and object 4 has no
    // properties yet, still both calls return true.
    EXPECT_TRUE(v.CopyPropertyTo(42, target, "value_2"));
    EXPECT_TRUE(v.CopyPropertyAs(4, target, "", "missing"));
    EXPECT_FALSE(target.Has("missing"));

    PropertyMap source;
    source.SetString("unit", "rpm");
    source.SetString("label", "Speed");
    EXPECT_TRUE(v.SetPropertyFrom(4, source, "unit"));
    EXPECT_EQ(v.GetString(4, "unit", ""), "rpm");
    EXPECT_FALSE(v.SetPropertyFrom(42, source, "unit"));
    EXPECT_TRUE(v.SetPropertiesFrom(4, source));
    EXPECT_EQ(v.GetString(4, "label", ""), "Speed");
    source.Remove("unit");
    source.SetDouble("unit", 1.0);
    EXPECT_FALSE(v.SetPropertiesFrom(4, source)); // "unit" is a text in the object

    ParameterObject* object = v.FindObject(4);
    EXPECT_FALSE(object->SetConvertible("unit", true));
    EXPECT_TRUE(object->SetConvertible("unit", false));
    EXPECT_FALSE(object->SetConvertible("*", true));
    EXPECT_TRUE(object->SetPropertiesFrom(object->GetProperties()));
}

TEST(ParameterObjectVector, IdsAndFilters)
{
    ParameterObjectVector v;
    for (int32_t id : {4, 1, 9, 6})
        v.CreateObject(id);
    ParameterIdList ids{9};
    const IdAtLeast fromFive(5);
    v.GetIds(ids, &fromFive);
    // The 9 already in the list is not added twice; 6 is appended behind it. The unfiltered call
    // then adds 4 and 1 in creation order.
    EXPECT_EQ(ids, (ParameterIdList{9, 6}));
    v.GetIds(ids);
    EXPECT_EQ(ids, (ParameterIdList{9, 6, 4, 1}));

    // The second filter is a temporary that dies with this statement, so the AND filter has to
    // work on clones. Object 6 passes the first bound only, 9 passes both.
    const ParameterObjectFilterAND both(fromFive, IdAtLeast(7));
    const auto clone = both.Clone();
    ids.clear();
    v.GetIds(ids, clone.get());
    EXPECT_EQ(ids, (ParameterIdList{9}));

    // A null sub-filter accepts: the AND filter then answers as the other one.
    const ParameterObjectFilterAND withNull(fromFive, CloneLess());
    for (size_t i = 0; i < v.GetCount(); ++i)
        EXPECT_EQ(withNull.Accept(*v.GetAt(i)), fromFive.Accept(*v.GetAt(i)));
    EXPECT_TRUE(ParameterObjectFilter().Accept(*v.GetAt(0)));
    EXPECT_TRUE(ParameterObjectFilter::Passes(nullptr, *v.GetAt(0)));
    EXPECT_EQ(ParameterObjectFilter::CloneOf(nullptr), nullptr);
}

TEST(ParameterObjectVector, LookupStaysRightWithManyObjects)
{
    ParameterObjectVector v;
    // Ids lie 7 apart, so 0x20001 falls in the gap between the first two objects and must not be
    // found.
    for (int32_t id = 0; id < 5000; ++id)
        v.CreateAndSetProperty(0x20000 + id * 7, "n", MakeLongVariant(id), SetMode::AssignOrAdd);
    for (int32_t id = 0; id < 5000; id += 499)
        EXPECT_EQ(v.GetLong(0x20000 + id * 7, "n", -1), id);
    EXPECT_FALSE(v.HasObject(0x20001));
    ParameterObjectVector other;
    ParameterIdList odd;
    for (int32_t id = 1; id < 5000; id += 2)
        odd.push_back(0x20000 + id * 7);
    other.MoveFrom(v, &odd);
    EXPECT_EQ(other.GetCount(), 2500u);
    EXPECT_EQ(v.GetCount(), 2500u);
    EXPECT_EQ(other.GetLong(0x20000 + 7, "n", -1), 1);
    EXPECT_FALSE(v.HasObject(0x20000 + 7));
    EXPECT_TRUE(v.HasObject(0x20000 + 14));
    EXPECT_EQ(v.GetIdAt(1), 0x20000 + 14);
}

TEST(ParameterObjectRPNCalcVar, RegistersIdsAndProperties)
{
    ParameterObjectVector v;
    v.CreateAndSetProperty(131073, "limit_hi", wxVariant(10.0), SetMode::AssignOrAdd);
    v.CreateAndSetProperty(42, "value", MakeLongVariant(3), SetMode::AssignOrAdd);
    ParameterObjectRPNCalcVar bridge(v);
    // Registration hands out indexes in call order and refused names use none up, so 42 gets 1 and
    // the next accepted name, after three refusals, gets 2. The hexadecimal 0x20001 is the id
    // 131073 created above.
    EXPECT_EQ(bridge.RegisterVariable("0x20001:limit_hi"), 0);
    EXPECT_EQ(bridge.RegisterVariable("42"), 1);
    EXPECT_EQ(bridge.RegisterVariable("abc"), -1);
    EXPECT_EQ(bridge.RegisterVariable("12x:unit"), -1);
    EXPECT_EQ(bridge.RegisterVariable("4294967296"), -1);
    EXPECT_EQ(bridge.RegisterVariable("42:"), 2);
    EXPECT_EQ(bridge.RegisterVariable("052"), 3); // octal 42
    // Registering does not need the object to exist. That object 7 is missing shows only later,
    // when reading gives 0.0 and writing gives false.
    EXPECT_EQ(bridge.RegisterVariable("7"), 4);
    EXPECT_EQ(bridge.RegisterVariable(nullptr), -1);

    EXPECT_EQ(bridge.GetIdAt(0), 131073u);
    EXPECT_EQ(bridge.GetIdAt(9), 0u);
    EXPECT_EQ(bridge.GetValue(0), 10.0);
    // A name without a colon stands for the property named value, whose whole number 3 is returned
    // as a double.
    EXPECT_EQ(bridge.GetValue(1), 3.0);
    EXPECT_EQ(bridge.GetValue(3), 3.0);
    EXPECT_EQ(bridge.GetValue(2), 0.0);
    EXPECT_EQ(bridge.GetValue(4), 0.0);
    EXPECT_EQ(bridge.GetValue(-1), 0.0);
    EXPECT_FALSE(bridge.SetValue(2, 1.0));
    EXPECT_FALSE(bridge.SetValue(4, 1.0));
    EXPECT_FALSE(bridge.SetValue(99, 1.0));
    EXPECT_TRUE(bridge.SetValue(0, 12.5));
    EXPECT_EQ(v.GetDouble(131073, "limit_hi", 0), 12.5);
}

TEST(ParameterObjectRPNCalcVar, DrivesTheCalculator)
{
    ParameterObjectVector v;
    v.CreateAndSetProperty(0x20001, "value", wxVariant(4.0), SetMode::AssignOrAdd);
    v.CreateAndSetProperty(0x20002, "limit_hi", MakeLongVariant(6), SetMode::AssignOrAdd);
    ParameterObjectRPNCalcVar bridge(v);
    RPNCalculator::Handle handle;
    RPNCalculator::Create(&handle);
    // The program pushes 4 and 6, adds them, stores 10 in sum and pushes sum again so that a
    // result is left to return. The property sum does not exist beforehand; storing adds it to the
    // existing object.
    ASSERT_TRUE(RPNCalculator::Compile(
        &handle, &bridge,
        "pushvar 0x20001|pushvar 0x20002:limit_hi|+|popvar 0x20001:sum|pushvar 0x20001:sum"));
    // Evaluation gets the same bridge as compilation, since the program refers to variables by the
    // indexes that this bridge gave out.
    EXPECT_EQ(RPNCalculator::Evaluate(&handle, &bridge, nullptr), 10.0);
    EXPECT_EQ(v.GetDouble(0x20001, "sum", 0), 10.0);
    std::vector<int> read;
    RPNCalculator::GetReadVariables(&handle, read);
    // The three pushvar commands give the entries, in program order, and the popvar adds none, so
    // entry 1 is limit_hi of 0x20002.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(bridge.GetIdAt(read[1]), 0x20002u);
}
} // namespace
