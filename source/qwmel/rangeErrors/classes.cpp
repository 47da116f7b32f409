/*
 * Ties each range-error class to the text name under which the broker knows it, in one constant
 * table that start-up enrolls and shut-down withdraws. Continuous and interval kinds are listed
 * for the five numeric value types, discrete and empty kinds for these and for names. The base
 * descriptions follow the kinds and also cover absolute times and two list types, which have no
 * kinds. They are registered as abstract, except the signed 64-bit one, which is registered like
 * the kinds.
 */
#include "qwmel/rangeErrors/classes.h"

#include "qwmel/rangeErrors/tRangeErrorDescription.h"

namespace nQWMEL200 {
namespace {

using nQWOBK100::abstractRegistration;
using nQWOBK100::registration;
using tNames = tCaseInsensitiveWString;

// The names are those that other libraries ask the broker for; they are fixed texts.
constexpr nQWOBK100::tRegistration kClasses[] = {
    registration<tContinuousRangeErrorDescription<std::int32_t>>(
        "nQWMEL200::tContinuousRangeErrorDescription<i32>"),
    registration<tContinuousRangeErrorDescription<std::uint32_t>>(
        "nQWMEL200::tContinuousRangeErrorDescription<u32>"),
    registration<tContinuousRangeErrorDescription<std::uint64_t>>(
        "nQWMEL200::tContinuousRangeErrorDescription<u64>"),
    registration<tContinuousRangeErrorDescription<std::int64_t>>(
        "nQWMEL200::tContinuousRangeErrorDescription<i64>"),
    registration<tContinuousRangeErrorDescription<double>>(
        "nQWMEL200::tContinuousRangeErrorDescription<f64>"),
    registration<tDiscreteRangeErrorDescription<std::int32_t>>(
        "nQWMEL200::tDiscreteRangeErrorDescription<i32>"),
    registration<tDiscreteRangeErrorDescription<std::uint32_t>>(
        "nQWMEL200::tDiscreteRangeErrorDescription<u32>"),
    registration<tDiscreteRangeErrorDescription<std::uint64_t>>(
        "nQWMEL200::tDiscreteRangeErrorDescription<u64>"),
    registration<tDiscreteRangeErrorDescription<std::int64_t>>(
        "nQWMEL200::tDiscreteRangeErrorDescription<i64>"),
    registration<tDiscreteRangeErrorDescription<double>>("nQWMEL200::tDiscreteRangeErrorDescription<f64>"),
    registration<tDiscreteRangeErrorDescription<tNames>>(
        "nQWMEL200::tDiscreteRangeErrorDescription<nQWKVRS100::tCaseInsensitiveWString>"),
    registration<tEmptyRangeErrorDescription<std::int32_t>>("nQWMEL200::tEmptyRangeErrorDescription<i32>"),
    registration<tEmptyRangeErrorDescription<std::uint32_t>>("nQWMEL200::tEmptyRangeErrorDescription<u32>"),
    registration<tEmptyRangeErrorDescription<std::uint64_t>>("nQWMEL200::tEmptyRangeErrorDescription<u64>"),
    registration<tEmptyRangeErrorDescription<std::int64_t>>("nQWMEL200::tEmptyRangeErrorDescription<i64>"),
    registration<tEmptyRangeErrorDescription<double>>("nQWMEL200::tEmptyRangeErrorDescription<f64>"),
    registration<tEmptyRangeErrorDescription<tNames>>(
        "nQWMEL200::tEmptyRangeErrorDescription<nQWKVRS100::tCaseInsensitiveWString>"),
    registration<tIntervalRangeErrorDescription<std::int32_t>>(
        "nQWMEL200::tIntervalRangeErrorDescription<i32>"),
    registration<tIntervalRangeErrorDescription<std::uint32_t>>(
        "nQWMEL200::tIntervalRangeErrorDescription<u32>"),
    registration<tIntervalRangeErrorDescription<std::uint64_t>>(
        "nQWMEL200::tIntervalRangeErrorDescription<u64>"),
    registration<tIntervalRangeErrorDescription<std::int64_t>>(
        "nQWMEL200::tIntervalRangeErrorDescription<i64>"),
    registration<tIntervalRangeErrorDescription<double>>("nQWMEL200::tIntervalRangeErrorDescription<f64>"),
    abstractRegistration<tRangeErrorDescription<std::int32_t>>("nQWMEL200::tRangeErrorDescription<i32>"),
    abstractRegistration<tRangeErrorDescription<std::uint32_t>>("nQWMEL200::tRangeErrorDescription<u32>"),
    abstractRegistration<tRangeErrorDescription<std::uint64_t>>("nQWMEL200::tRangeErrorDescription<u64>"),
    abstractRegistration<tRangeErrorDescription<double>>("nQWMEL200::tRangeErrorDescription<f64>"),
    abstractRegistration<tRangeErrorDescription<tNames>>(
        "nQWMEL200::tRangeErrorDescription<nQWKVRS100::tCaseInsensitiveWString>"),
    abstractRegistration<tRangeErrorDescription<tSSTimeAbsolute>>(
        "nQWMEL200::tRangeErrorDescription<tSSTimeAbsolute>"),
    abstractRegistration<tRangeErrorDescription<std::vector<double>>>(
        "nQWMEL200::tRangeErrorDescription< _STL::vector<f64> >"),
    abstractRegistration<tRangeErrorDescription<std::vector<std::int32_t>>>(
        "nQWMEL200::tRangeErrorDescription< _STL::vector<i32> >"),
    registration<tRangeErrorDescription<std::int64_t>>("nQWMEL200::tRangeErrorDescription<i64>"),
};

}  // namespace

// The span views the constant table itself, not a copy. It therefore stays valid for as long as
// the component is loaded, and may be read before start-up or after shut-down.
std::span<const nQWOBK100::tRegistration> rangeErrorClasses() { return kClasses; }

// The attribute only places the function's code in the section for start-up code. It does not make
// the function run: the component's start-up still has to call it.
[[gnu::section(".text.startup")]] void startUpRangeErrorClasses() { nQWOBK100::enroll(kClasses); }
// Withdraws the same table that start-up enrolled, so a new entry needs no second list here. It
// does need its class instantiated in tRangeErrorDescription.cpp, where the member bodies are, and
// a `writeField` and `readField` overload for any new field type.
void shutDownRangeErrorClasses() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWMEL200
