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

/// The raw types, one row each: the type, the word that names it in registered class names, its code,
/// and the arithmetic type that holds one sample's value. The output leaves take the first rows, the
/// scaling input leaves those and the 24-bit samples, and the other input leaves every row.
// clang-format off
#define QW_OUTPUT_RAW_TYPES(X)                                                           \
  X(std::uint8_t, "u8", nQWMSRL100::kDataTypeU8, std::uint8_t)                           \
  X(std::int8_t, "i8", nQWMSRL100::kDataTypeI8, std::int8_t)                             \
  X(std::uint16_t, "u16", nQWMSRL100::kDataTypeU16, std::uint16_t)                       \
  X(std::int16_t, "i16", nQWMSRL100::kDataTypeI16, std::int16_t)                         \
  X(std::uint32_t, "u32", nQWMSRL100::kDataTypeU32, std::uint32_t)                       \
  X(std::int32_t, "i32", nQWMSRL100::kDataTypeI32, std::int32_t)                         \
  X(double, "f64", nQWMSRL100::kDataTypeF64, double)
#define QW_SCALING_INPUT_RAW_TYPES(X)                                                    \
  QW_OUTPUT_RAW_TYPES(X)                                                                 \
  X(nQWMSRL100::tDataTypeI24, "tDataTypeI24", nQWMSRL100::kDataTypeI24, std::int32_t)
#define QW_RAW_TYPES(X)                                                                  \
  QW_SCALING_INPUT_RAW_TYPES(X)                                                          \
  X(std::uint64_t, "u64", nQWMSRL100::kDataTypeU64, std::uint64_t)
// clang-format on

/// What is known of one raw type: its code, its width in a stream buffer, the word that names it in
/// registered class names, and the arithmetic type that holds one sample's value.
template <class T>
struct tRawType;

template <class T, tDataType Code, class Value>
struct tRawTypeRow {
  using tSample = T;
  using tValue = Value;
  static constexpr tDataType code = Code;
  static constexpr unsigned bytes = sizeof(T);
  static constexpr bool isInteger = std::is_integral_v<Value>;
  static constexpr bool isSigned = std::is_signed_v<Value>;
};

#define QW_RAW_TYPE_TRAITS(T, Word, Code, Value)     \
  template <>                                        \
  struct tRawType<T> : tRawTypeRow<T, Code, Value> { \
    static constexpr const char* word = Word;        \
  };
QW_RAW_TYPES(QW_RAW_TYPE_TRAITS)
#undef QW_RAW_TYPE_TRAITS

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

/// A list of raw types that a dispatch chooses from.
template <class... Ts>
struct tRawTypeList {};

/// The list of the types after the first, so that a table's rows can each write ", T".
template <class First, class... Ts>
using tRawTypeListAfter = tRawTypeList<Ts...>;

#define QW_RAW_TYPE_IN_LIST(T, ...) , T
using tAllRawTypes = tRawTypeListAfter<void QW_RAW_TYPES(QW_RAW_TYPE_IN_LIST)>;
/// The types of the scaling input leaves: no 64-bit integers.
using tScalingInputRawTypes = tRawTypeListAfter<void QW_SCALING_INPUT_RAW_TYPES(QW_RAW_TYPE_IN_LIST)>;
/// The types that output leaves write: neither 64-bit integers nor 24-bit samples.
using tOutputRawTypes = tRawTypeListAfter<void QW_OUTPUT_RAW_TYPES(QW_RAW_TYPE_IN_LIST)>;
#undef QW_RAW_TYPE_IN_LIST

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
