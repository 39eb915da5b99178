// Calls by name on a member table: lookup, argument counts, properties, by-reference arguments.
#include "platform/com/Members.h"

#include <gtest/gtest.h>

namespace {

class Counter : public com::DispatchObject<Counter> {
public:
    // Built once, on first use. The cases below show that member names match without regard to
    // case. Name has only a getter, so a put on it finds no member.
    static const com::Members<Counter>& MemberTable()
    {
        static const com::Members<Counter> members = com::Members<Counter>()
            .Method("Add", {1, 1}, &Counter::Add)
            .Method("FillSquares", {1}, &Counter::FillSquares)
            .Method("Fail", {}, [](Counter&, com::Args) { return com::Raise(1001, "Counter is jammed"); })
            .Property("Value", &Counter::GetValue, &Counter::PutValue)
            .Property("Name", [](Counter&, com::Args) { return com::Success("counter"); });
        return members;
    }

    // Public so the tests can read and set it. Every new Counter starts at 0.
    int32_t value = 0;

private:
    // Add(amount, [times]): adds amount once, or times times when given.
    vb::CallResult Add(com::Args args)
    {
        // A first argument that cannot be read as a Long, such as "five", returns ArgError. The
        // cases below expect that as TypeMismatch.
        auto amount = args.Long(0);
        if (!amount)
            return com::ArgError(amount.error());
        // When the second argument is absent or Missing, times stays 1, so Add(5, Missing) adds 5.
        int32_t times = 1;
        if (args.Has(1)) {
            auto given = args.Long(1);
            if (!given)
                return com::ArgError(given.error());
            times = *given;
        }
        // For example, Add(5, 3) on a fresh counter gives 0 + 5 * 3 = 15.
        value += *amount * times;
        return com::Success(value);
    }

    // Fills the caller's array, which it sized, with the squares of the indexes.
    vb::CallResult FillSquares(com::Args args)
    {
        // Returns null when the first argument is not an array, which gives TypeMismatch.
        vb::Array* squares = args.Array(0);
        if (!squares)
            return com::StatusOnly(vb::CallStatus::TypeMismatch);
        // Uses the array's own bounds: for 0 to 4, the elements become 0, 1, 4, 9 and 16.
        for (int32_t i = squares->LBound(); i <= squares->UBound(); ++i)
            (*squares)[i] = vb::Variant::Long(i * i);
        return com::Success(vb::Variant::Bool(true));
    }

    vb::CallResult GetValue(com::Args) { return com::Success(value); }
    vb::CallResult PutValue(com::Args args)
    {
        // The new value is taken from the last argument.
        auto v = args.Long(args.Size() - 1);
        if (!v)
            return com::ArgError(v.error());
        value = *v;
        return com::Success();
    }
};

TEST(Members, StatusOfEachKindOfCall)
{
    // A call to make, the status it must return and the value the counter must hold afterwards.
    struct Case {
        const char* what;
        std::function<vb::CallResult(Counter&)> call;
        vb::CallStatus status;
        int32_t valueAfter;
    };
    const Case cases[] = {
        {"name without regard to case", [](Counter& c) { return com::Call(c, "aDD", 5); }, vb::CallStatus::Ok, 5},
        {"optional argument given", [](Counter& c) { return com::Call(c, "Add", 5, 3); }, vb::CallStatus::Ok, 15},
        {"optional argument missing", [](Counter& c) { return com::Call(c, "Add", 5, com::Missing()); }, vb::CallStatus::Ok, 5},
        {"unknown member", [](Counter& c) { return com::Call(c, "Subtract", 5); }, vb::CallStatus::MemberNotFound, 0},
        {"too few arguments", [](Counter& c) { return com::Call(c, "Add"); }, vb::CallStatus::BadArgCount, 0},
        {"too many arguments", [](Counter& c) { return com::Call(c, "Add", 1, 2, 3); }, vb::CallStatus::BadArgCount, 0},
        {"required argument missing", [](Counter& c) { return com::Call(c, "Add", com::Missing(), 2); }, vb::CallStatus::BadArgCount, 0},
        {"argument of the wrong type", [](Counter& c) { return com::Call(c, "Add", "five"); }, vb::CallStatus::TypeMismatch, 0},
        {"property put", [](Counter& c) { return com::Put(c, "value", 42); }, vb::CallStatus::Ok, 42},
        {"put on a read-only property", [](Counter& c) { return com::Put(c, "Name", "x"); }, vb::CallStatus::MemberNotFound, 0},
        {"put on a method", [](Counter& c) { return com::Put(c, "Add", 1); }, vb::CallStatus::MemberNotFound, 0},
        {"put without a value", [](Counter& c) { return com::Put(c, "Value"); }, vb::CallStatus::BadArgCount, 0},
    };
    // Each case gets a fresh counter, so valueAfter reflects only that call. A rejected call
    // leaves the counter at 0.
    for (const Case& test : cases) {
        Counter counter;
        vb::CallResult result = test.call(counter);
        EXPECT_EQ(result.status, test.status) << test.what;
        EXPECT_EQ(counter.value, test.valueAfter) << test.what;
    }
}

TEST(Members, PropertyGetReturnsTheValue)
{
    Counter counter;
    counter.value = 7;
    vb::CallResult result = com::Get(counter, "Value");
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.value, vb::Variant::Long(7));
}

TEST(Members, RaisedErrorKeepsNumberAndDescription)
{
    Counter counter;
    // Raise yields the Exception status, carrying the number and description it was given.
    vb::CallResult result = com::Call(counter, "Fail");
    EXPECT_EQ(result.status, vb::CallStatus::Exception);
    EXPECT_EQ(result.error.number, 1001);
    EXPECT_EQ(result.error.description, "Counter is jammed");
}

TEST(Members, ByReferenceArrayIsFilledByTheCallee)
{
    Counter counter;
    // An array of Empty elements with bounds 0 to 4. Passing it through Ref lets the callee fill
    // it in place.
    vb::Variant squares = vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, 4));
    vb::CallResult result = com::Call(counter, "FillSquares", com::Ref(squares));
    ASSERT_TRUE(result.Ok());
    ASSERT_TRUE(squares.IsArray());
    for (int32_t i = 0; i <= 4; ++i)
        EXPECT_EQ((*squares.RawArray())[i], vb::Variant::Long(i * i)) << "element " << i;
}

TEST(Members, CallOnNothingIsErrorNinetyOne)
{
    std::shared_ptr<vb::Object> nothing;
    // Calling through an empty object pointer or an empty Variant both give error 91.
    EXPECT_EQ(com::Call(nothing, "Add", 1).error.number, 91);
    EXPECT_EQ(com::Call(vb::Variant(), "Add", 1).error.number, 91);
}

} // namespace
