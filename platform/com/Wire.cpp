// The byte layout of calls and replies between processes, and their delivery through the kernel.
//
// A value is a type byte and its payload: 4 bytes for the 16- and 32-bit kinds and error values,
// 8 for Single, Double and Date (a double), a 4-byte length and the bytes for a String, a 4-byte
// position in the message's object list for an Object (all ones for Nothing), and for an Array its
// element type, lower bound, element count and the elements as values. Numbers are little-endian.
#include "platform/com/Wire.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <sys/uio.h>
#include <unistd.h>

namespace com::wire {

namespace {

// Position written for an Object value that is Nothing. Reader::Value recognises it before
// checking the position against the object list, so it never indexes that list.
constexpr uint32_t kNothing = 0xFFFFFFFFu;
// Reader::Value refuses an Array at depth 32 or more, which bounds the recursion a message can
// cause. The top-level value is depth 0, so arrays nest at most 32 levels deep (depths 0 to 31).
constexpr int kMaxNesting = 32; // arrays within arrays; deeper is a damaged message

// Byte that comes before each argument in a call. A Missing argument has no value after it. ByRef
// makes the receiver pass its decoded value by reference and send the final value back in the
// reply.
enum class ArgMode : uint8_t { Value, ByRef, Missing };

// Appends encoded values to a message's bytes and its object list. An Object's payload is its
// index in that list, given out in write order, so the receiving Reader must read values in
// exactly the order they were written.
class Writer {
public:
    Writer(Message& message, const ObjectMarshaller& marshal)
        : m_out(message.bytes)
        , m_objects(message.objects)
        , m_marshal(marshal)
    {
    }

    void Byte(uint8_t b) { m_out.push_back(static_cast<char>(b)); }
    // Low byte first whatever the host's byte order: 0x01020304 is written as the bytes 04 03 02
    // 01.
    void U32(uint32_t v)
    {
        char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        m_out.append(bytes, 4);
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    // The double's bit pattern goes out as two 32-bit halves, low half first, so the eight bytes
    // are little-endian as one 64-bit number.
    void F64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(static_cast<uint32_t>(bits));
        U32(static_cast<uint32_t>(bits >> 32));
    }
    // A 4-byte length followed by the raw bytes with no terminator. Reader::Text reads them back
    // by that length.
    void Text(std::string_view text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_out.append(text);
    }

    // A Single is widened to a double here and narrowed again by the Reader, so it costs 8 bytes
    // like Double and Date. Boolean goes out as the variant's raw int, and the Reader turns any
    // nonzero value back into True.
    void Value(const vb::Variant& value)
    {
        Byte(static_cast<uint8_t>(value.Type()));
        switch (value.Type()) {
        case vb::VarType::Empty: break;
        case vb::VarType::Integer:
        case vb::VarType::Long:
        case vb::VarType::Boolean:
        case vb::VarType::Error: I32(value.RawInt()); break;
        case vb::VarType::Single:
        case vb::VarType::Double:
        case vb::VarType::Date: F64(value.RawDouble()); break;
        case vb::VarType::String: Text(value.RawString()); break;
        case vb::VarType::Object:
            // A null object adds nothing to the object list.
            if (!value.RawObject()) {
                U32(kNothing);
            } else {
                // The position is the list's size before the push, so a message's first object
                // gets 0, its second 1, and so on.
                U32(static_cast<uint32_t>(m_objects.size()));
                // The marshaller runs on the sender's side, so the list holds what the receiver
                // may call rather than the sender's own object.
                m_objects.push_back(m_marshal(value.RawObject()));
            }
            break;
        case vb::VarType::Array: {
            const vb::Array& array = *value.RawArray();
            // Array header: element type, lower bound, element count. An array with LBound 1 and
            // three elements is written as its type, 1, 3, then three values.
            Byte(static_cast<uint8_t>(array.ElementType()));
            I32(array.LBound());
            U32(static_cast<uint32_t>(array.Size()));
            // Only a capacity guess: the appends below still grow the buffer when elements are
            // longer, such as strings or nested arrays.
            m_out.reserve(m_out.size() + array.Size() * 6); // most elements are short numbers or names
            for (const vb::Variant& element : array.Elements())
                Value(element);
            break;
        }
        }
    }

private:
    std::string& m_out;
    std::vector<std::shared_ptr<vb::Object>>& m_objects;
    const ObjectMarshaller& m_marshal;
};

// Reads values back in the order they were written. Any short read or bad value sets a failure
// flag that stays set, and every later read returns 0 or empty. Callers can therefore read a whole
// message and test Failed() once at the end.
class Reader {
public:
    Reader(const std::string& bytes, std::vector<std::shared_ptr<vb::Object>>& objects)
        : m_bytes(bytes)
        , m_objects(objects)
    {
    }

    bool Failed() const { return m_failed; }
    // DecodeCall and DecodeReply require this as well as !Failed(), so bytes left over after the
    // last value make a message damaged.
    bool AtEnd() const { return m_pos == m_bytes.size(); }

    // Returns 0 and fails the reader when no byte is left.
    uint8_t Byte()
    {
        if (!Need(1))
            return 0;
        return static_cast<uint8_t>(m_bytes[m_pos++]);
    }
    // Reassembles the little-endian bytes written by Writer::U32.
    uint32_t U32()
    {
        if (!Need(4))
            return 0;
        // Read as unsigned char so that bytes of 0x80 and above are not sign-extended before the
        // shifts.
        const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_pos);
        m_pos += 4;
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
            | static_cast<uint32_t>(p[3]) << 24;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    double F64()
    {
        // Low half first, matching Writer::F64. The first U32 call is a separate statement so the
        // two reads happen in a fixed order.
        uint64_t low = U32();
        uint64_t bits = low | static_cast<uint64_t>(U32()) << 32;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string Text()
    {
        // A length longer than the bytes left fails through Need before anything is allocated, so
        // a damaged length near four billion costs nothing.
        uint32_t size = U32();
        if (!Need(size))
            return {};
        std::string text(m_bytes, m_pos, size);
        m_pos += size;
        return text;
    }

    // depth counts the arrays that enclose this value. An unknown type byte falls out of the
    // switch into Fail.
    vb::Variant Value(int depth = 0)
    {
        auto type = static_cast<vb::VarType>(Byte());
        switch (type) {
        case vb::VarType::Empty: return {};
        // Integer travels as 4 bytes and is narrowed back to 16 bits here.
        case vb::VarType::Integer: return vb::Variant::Integer(static_cast<int16_t>(I32()));
        case vb::VarType::Long: return vb::Variant::Long(I32());
        case vb::VarType::Boolean: return vb::Variant::Bool(I32() != 0);
        case vb::VarType::Error: return vb::Variant::ErrorValue(I32());
        case vb::VarType::Single: return vb::Variant::Single(static_cast<float>(F64()));
        case vb::VarType::Double: return vb::Variant::Double(F64());
        case vb::VarType::Date: return vb::Variant::Date(F64());
        case vb::VarType::String: return vb::Variant::String(Text());
        case vb::VarType::Object: {
            uint32_t position = U32();
            if (position == kNothing)
                return vb::Variant::Object(nullptr);
            // Objects are referred to by position, so one object may appear several times. A
            // position past the objects handed over with the message is damage.
            if (position >= m_objects.size())
                return Fail();
            return vb::Variant::Object(m_objects[position]);
        }
        case vb::VarType::Array: {
            if (depth >= kMaxNesting)
                return Fail();
            auto elementType = static_cast<vb::VarType>(Byte());
            int32_t lower = I32();
            uint32_t count = U32();
            // Every element takes at least its type byte: a count beyond the rest is damage. So
            // are bounds no array has, whose upper bound would leave the Long range.
            int64_t upper = static_cast<int64_t>(lower) + count - 1;
            // m_failed catches a short header whose fields read as 0. Comparing count with the
            // bytes left keeps the reserve below within the message's size.
            if (m_failed || count > m_bytes.size() - m_pos || upper < INT32_MIN || upper > INT32_MAX)
                return Fail();
            // The elements are made from the message as they come, not made empty and then replaced.
            // (The array starts with one element rather than none, as `lower - 1` can leave the Long
            // range.)
            vb::Array array(elementType, lower, lower);
            std::vector<vb::Variant>& elements = array.Elements();
            // Drops the one placeholder element so the loop appends exactly count elements.
            elements.clear();
            elements.reserve(count);
            // Stops at the first failed element; the partly filled array is thrown away below.
            for (uint32_t i = 0; i < count && !m_failed; ++i)
                elements.push_back(Value(depth + 1));
            if (m_failed)
                return {};
            return vb::Variant::FromArray(std::move(array));
        }
        }
        return Fail();
    }

private:
    // Compares size minus position, which cannot wrap because m_pos never passes the size, instead
    // of m_pos + n, which a huge n could overflow.
    bool Need(size_t n)
    {
        if (m_failed || m_bytes.size() - m_pos < n) {
            m_failed = true;
            return false;
        }
        return true;
    }
    // Returns Empty so each case can simply return Fail(); the caller learns of the failure only
    // through Failed().
    vb::Variant Fail()
    {
        m_failed = true;
        return {};
    }

    const std::string& m_bytes;
    std::vector<std::shared_ptr<vb::Object>>& m_objects;
    size_t m_pos = 0;
    bool m_failed = false;
};

// The usual call carries a short name and a few small values.
constexpr size_t kTypicalMessage = 128;

} // namespace

// Layout of a call: the member name as text, a kind byte, the argument count, then for each
// argument a mode byte and, unless it is Missing, its value. Objects in the arguments are
// marshalled into message.objects as they are written.
Message EncodeCall(std::string_view member, vb::CallKind kind, std::span<const vb::Arg> args, const ObjectMarshaller& marshal)
{
    Message message;
    message.bytes.reserve(kTypicalMessage);
    Writer out(message, marshal);
    out.Text(member);
    out.Byte(static_cast<uint8_t>(kind));
    out.U32(static_cast<uint32_t>(args.size()));
    for (const vb::Arg& arg : args) {
        if (arg.IsMissing()) {
            out.Byte(static_cast<uint8_t>(ArgMode::Missing));
            continue;
        }
        out.Byte(static_cast<uint8_t>(arg.IsByRef() ? ArgMode::ByRef : ArgMode::Value));
        out.Value(arg.Value());
    }
    return message;
}

// Refuses a call that does not parse completely, whose argument count exceeds the message length,
// or that has bytes left over. When it returns false, call may hold partly decoded fields.
bool DecodeCall(const std::string& bytes, std::vector<std::shared_ptr<vb::Object>>& objects, ReceivedCall& call)
{
    Reader in(bytes, objects);
    call.member = in.Text();
    // Any kind byte other than PropertyPut decodes as Method.
    call.kind = in.Byte() == static_cast<uint8_t>(vb::CallKind::PropertyPut) ? vb::CallKind::PropertyPut : vb::CallKind::Method;
    uint32_t count = in.U32();
    // Each argument needs at least its mode byte, so a count above the message length cannot be
    // genuine. It is refused before values is sized by it.
    if (in.Failed() || count > bytes.size())
        return false;
    call.values.clear();
    call.values.resize(count);
    // Up to 16 argument modes are kept on the stack. Larger calls use the heap vector, which stays
    // empty otherwise.
    std::array<ArgMode, 16> fewModes;
    std::vector<ArgMode> manyModes(count > fewModes.size() ? count : 0);
    ArgMode* modes = count > fewModes.size() ? manyModes.data() : fewModes.data();
    for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
        uint8_t mode = in.Byte();
        // A mode above Missing is not one that EncodeCall writes.
        if (mode > static_cast<uint8_t>(ArgMode::Missing))
            return false;
        modes[i] = static_cast<ArgMode>(mode);
        if (modes[i] != ArgMode::Missing)
            call.values[i] = in.Value();
    }
    if (in.Failed() || !in.AtEnd())
        return false;
    // The arguments refer into `values`, which no longer grows.
    call.args.clear();
    call.args.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        switch (modes[i]) {
        case ArgMode::Missing: call.args.emplace_back(); break;
        // The callee may write through this reference, and EncodeReply then sends values[i]'s new
        // contents back.
        case ArgMode::ByRef: call.args.push_back(vb::Arg::ByRef(call.values[i])); break;
        case ArgMode::Value: call.args.emplace_back(call.values[i]); break;
        }
    }
    return true;
}

// Reply layout: status byte, error number, description, source, the result value, then each
// by-reference argument's value in argument order. DecodeReply reads them against the caller's
// args, so both sides must have the same by-reference pattern.
Message EncodeReply(const vb::CallResult& result, const ReceivedCall& call, const ObjectMarshaller& marshal)
{
    Message message;
    message.bytes.reserve(kTypicalMessage);
    Writer out(message, marshal);
    out.Byte(static_cast<uint8_t>(result.status));
    out.I32(result.error.number);
    out.Text(result.error.description);
    out.Text(result.error.source);
    out.Value(result.value);
    for (const vb::Arg& arg : call.args) {
        if (arg.IsByRef())
            out.Value(arg.Value());
    }
    return message;
}

bool DecodeReply(const std::string& bytes, std::vector<std::shared_ptr<vb::Object>>& objects, std::span<vb::Arg> args,
    vb::CallResult& result)
{
    Reader in(bytes, objects);
    uint8_t status = in.Byte();
    // A status above Exception is refused before anything else is read.
    if (status > static_cast<uint8_t>(vb::CallStatus::Exception))
        return false;
    vb::CallResult decoded;
    decoded.status = static_cast<vb::CallStatus>(status);
    decoded.error.number = in.I32();
    decoded.error.description = in.Text();
    decoded.error.source = in.Text();
    decoded.value = in.Value();
    // By-reference values are collected here and written into the caller's variables only after
    // the whole reply checks out.
    std::vector<vb::Variant> written;
    written.reserve(args.size());
    for (const vb::Arg& arg : args) {
        if (arg.IsByRef())
            written.push_back(in.Value());
    }
    if (in.Failed() || !in.AtEnd())
        return false;
    size_t next = 0;
    // next walks written in the order it was filled. Both loops test the same args, so it holds
    // exactly one value per by-reference argument.
    for (vb::Arg& arg : args) {
        if (arg.IsByRef())
            arg.Value() = std::move(written[next++]);
    }
    result = std::move(decoded);
    return true;
}

// Sizes the target first so the copy has room to land; an empty message stops here.
void Deliver(const std::string& from, std::string& to)
{
    to.resize(from.size());
    if (from.empty())
        return;
    // Shared by every call. Once the kernel refuses a copy, every later Deliver uses memcpy
    // without trying the kernel again.
    static std::atomic<bool> kernelCopies {true};
    size_t done = 0;
    if (kernelCopies.load(std::memory_order_relaxed)) {
        // The copy is made from this process's address space into its own, through the call that
        // copies between processes.
        static const pid_t self = ::getpid();
        while (done < from.size()) {
            iovec source {const_cast<char*>(from.data() + done), from.size() - done};
            iovec target {to.data() + done, from.size() - done};
            // process_vm_writev may copy fewer bytes than asked, so the loop continues from where
            // it stopped.
            ssize_t copied = ::process_vm_writev(self, &source, 1, &target, 1, 0);
            if (copied > 0) {
                done += static_cast<size_t>(copied);
                continue;
            }
            // Interrupted by a signal: the same range is tried again.
            if (copied < 0 && errno == EINTR)
                continue;
            // A host that forbids the call (a sandbox, an old kernel) gets the copy made here.
            kernelCopies.store(false, std::memory_order_relaxed);
            break;
        }
    }
    // Copies whatever the kernel did not: all of it when kernel copies are off, or the rest after
    // a refusal partway through.
    if (done < from.size())
        std::memcpy(to.data() + done, from.data() + done, from.size() - done);
}

} // namespace com::wire
