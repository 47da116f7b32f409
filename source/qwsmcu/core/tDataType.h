#pragma once

/// The raw sample types that scalers exist for: one table of their codes, widths, names and how a sample
/// is read from and written to a stream buffer, and one dispatch from a code to the C++ type. Samples are
/// read and written through memcpy, so a buffer need not be aligned.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "qwkvra/scalers.h"

namespace nQWMSRL100 {

/// A 3-byte two's complement sample, most significant byte first.
struct tDataTypeI24 {
  std::uint8_t bytes[3];
};

/// What is known of one raw type: its code, its width in a stream buffer, the word that names it in
/// registered class names, and the arithmetic type that holds one sample's value.
template <class T>
struct tRawType;

template <class T, tDataType Code, const char* Word, class Value = T>
struct tRawTypeRow {
  using tSample = T;
  using tValue = Value;
  static constexpr tDataType code = Code;
  static constexpr unsigned bytes = sizeof(T);
  static constexpr const char* word = Word;
  static constexpr bool isInteger = std::is_integral_v<Value>;
  static constexpr bool isSigned = std::is_signed_v<Value>;
};

inline constexpr char kWordU8[] = "u8";
inline constexpr char kWordI8[] = "i8";
inline constexpr char kWordU16[] = "u16";
inline constexpr char kWordI16[] = "i16";
inline constexpr char kWordU32[] = "u32";
inline constexpr char kWordI32[] = "i32";
inline constexpr char kWordU64[] = "u64";
inline constexpr char kWordF64[] = "f64";
inline constexpr char kWordI24[] = "tDataTypeI24";

// clang-format off
template <> struct tRawType<std::uint8_t> : tRawTypeRow<std::uint8_t, kDataTypeU8, kWordU8> {};
template <> struct tRawType<std::int8_t> : tRawTypeRow<std::int8_t, kDataTypeI8, kWordI8> {};
template <> struct tRawType<std::uint16_t> : tRawTypeRow<std::uint16_t, kDataTypeU16, kWordU16> {};
template <> struct tRawType<std::int16_t> : tRawTypeRow<std::int16_t, kDataTypeI16, kWordI16> {};
template <> struct tRawType<std::uint32_t> : tRawTypeRow<std::uint32_t, kDataTypeU32, kWordU32> {};
template <> struct tRawType<std::int32_t> : tRawTypeRow<std::int32_t, kDataTypeI32, kWordI32> {};
template <> struct tRawType<std::uint64_t> : tRawTypeRow<std::uint64_t, kDataTypeU64, kWordU64> {};
template <> struct tRawType<double> : tRawTypeRow<double, kDataTypeF64, kWordF64> {};
template <> struct tRawType<tDataTypeI24> : tRawTypeRow<tDataTypeI24, kDataTypeI24, kWordI24, std::int32_t> {};
// clang-format on

/// The value of the sample at `raw`; a 24-bit sample is sign-extended from bit 23.
template <class T>
inline typename tRawType<T>::tValue readRaw(const std::uint8_t* raw) {
  if constexpr (std::is_same_v<T, tDataTypeI24>) {
    const std::uint32_t v = (std::uint32_t{raw[0]} << 16) | (std::uint32_t{raw[1]} << 8) | raw[2];
    return static_cast<std::int32_t>(v ^ 0x800000u) - 0x800000;
  } else {
    T value;
    std::memcpy(&value, raw, sizeof value);
    return value;
  }
}

/// The 24 bits of a 24-bit sample, not sign-extended.
inline std::uint32_t readRawBitsI24(const std::uint8_t* raw) {
  return (std::uint32_t{raw[0]} << 16) | (std::uint32_t{raw[1]} << 8) | raw[2];
}

template <class T>
inline void writeRaw(std::uint8_t* raw, T value) {
  std::memcpy(raw, &value, sizeof value);
}

/// The raw types with the words that name them in registered class names, for tables of registrations.
// clang-format off
#define QW_RAW_TYPES_WITH_WORDS(X) \
  X(std::uint8_t, "u8")            \
  X(std::int8_t, "i8")             \
  X(std::uint16_t, "u16")          \
  X(std::int16_t, "i16")           \
  X(std::uint32_t, "u32")          \
  X(std::int32_t, "i32")           \
  X(std::uint64_t, "u64")          \
  X(double, "f64")                 \
  X(nQWMSRL100::tDataTypeI24, "tDataTypeI24")
/// The same without the unsigned 64-bit type.
#define QW_SCALING_INPUT_TYPES_WITH_WORDS(X) \
  X(std::uint8_t, "u8")                      \
  X(std::int8_t, "i8")                       \
  X(std::uint16_t, "u16")                    \
  X(std::int16_t, "i16")                     \
  X(std::uint32_t, "u32")                    \
  X(std::int32_t, "i32")                     \
  X(double, "f64")                           \
  X(nQWMSRL100::tDataTypeI24, "tDataTypeI24")
// clang-format on

/// A list of raw types that a dispatch chooses from.
template <class... Ts>
struct tRawTypeList {};

using tAllRawTypes = tRawTypeList<std::uint8_t, std::int8_t, std::uint16_t, std::int16_t, std::uint32_t,
                                  std::int32_t, std::uint64_t, double, tDataTypeI24>;
/// The types of the scaling input leaves: no 64-bit integers.
using tScalingInputRawTypes = tRawTypeList<std::uint8_t, std::int8_t, std::uint16_t, std::int16_t,
                                           std::uint32_t, std::int32_t, double, tDataTypeI24>;
/// The types that output leaves write: neither 64-bit integers nor 24-bit samples.
using tOutputRawTypes =
    tRawTypeList<std::uint8_t, std::int8_t, std::uint16_t, std::int16_t, std::uint32_t, std::int32_t, double>;

/// Calls `action(std::type_identity<T>{})` with the type of `list` whose code is `type` and returns true;
/// returns false, calling nothing, when no type of the list has that code.
template <class... Ts, class F>
bool dispatchRawType(tRawTypeList<Ts...>, tDataType type, F&& action) {
  return ((tRawType<Ts>::code == type ? (action(std::type_identity<Ts>{}), true) : false) || ...);
}

/// The width in bytes of a raw sample of `type`; 0 for a code without scalers.
inline std::uint32_t rawTypeWidth(tDataType type) {
  std::uint32_t width = 0;
  dispatchRawType(tAllRawTypes{}, type, [&]<class T>(std::type_identity<T>) { width = tRawType<T>::bytes; });
  return width;
}

}  // namespace nQWMSRL100
