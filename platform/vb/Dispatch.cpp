// Results of late-bound calls.
#include "platform/vb/Dispatch.h"

namespace vb {

// Turns a late-bound call's outcome into what callers report: HResult maps each CallStatus to its
// automation HRESULT, Raise builds an Exception result carrying the callee's error number and
// text, and Status builds a result for a bare status with a matching runtime error already filled
// in, so one CallResult can be reported either as an HRESULT or as a runtime error.
int32_t CallResult::HResult() const
{
    switch (status) {
    case CallStatus::Ok:
        return S_OK;
    case CallStatus::MemberNotFound:
        return DISP_E_MEMBERNOTFOUND;
    case CallStatus::BadArgCount:
        return DISP_E_BADPARAMCOUNT;
    case CallStatus::TypeMismatch:
        return DISP_E_TYPEMISMATCH;
    case CallStatus::Busy:
        return RPC_E_CALL_REJECTED;
    case CallStatus::Exception:
        return DISP_E_EXCEPTION;
    }
    // Only a value outside the enumerators gets here, since every case returns.
    return DISP_E_EXCEPTION;
}

CallResult CallResult::Raise(int32_t number, std::string description)
{
    CallResult result;
    result.status = CallStatus::Exception;
    result.error = MakeError(number, std::move(description));
    return result;
}

CallResult CallResult::Status(CallStatus s)
{
    CallResult result;
    result.status = s;
    // A caller that reports these as runtime errors sees the numbers the runtime uses for them.
    switch (s) {
    case CallStatus::MemberNotFound:
        result.error = MakeError(438);
        break;
    case CallStatus::BadArgCount:
        result.error = MakeError(450);
        break;
    case CallStatus::TypeMismatch:
        result.error = MakeError(13);
        break;
    case CallStatus::Busy:
    case CallStatus::Exception:
        result.error = MakeError(440);
        break;
    case CallStatus::Ok:
        break;
    }
    return result;
}

} // namespace vb
