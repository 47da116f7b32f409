#pragma once

/// The value types and serialisation strategies of the attribute instances that the library builds.

#include <cstdint>
#include <list>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"

/// Every type that has both a plain and an observable attribute.
#define QW_ATTRIBUTE_OBSERVABLE_TYPES(X)                                              \
  X(std::int32_t, tAttributeSerializationStrategy)                                    \
  X(std::uint32_t, tAttributeSerializationStrategy)                                   \
  X(std::int64_t, tAttributeSerializationStrategy)                                    \
  X(std::uint64_t, tAttributeSerializationStrategy)                                   \
  X(double, tAttributeSerializationStrategy)                                          \
  X(tCaseInsensitiveWString, tAttributeSerializationStrategy)                         \
  X(tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy)              \
  X(tCaseInsensitiveWString, tScaleNameAttributeSerializationStrategy)                \
  X(std::vector<std::int32_t>, tAttributeSerializationStrategy)                       \
  X(std::vector<std::uint32_t>, tAttributeSerializationStrategy)                      \
  X(std::vector<std::int64_t>, tAttributeSerializationStrategy)                       \
  X(std::vector<std::uint64_t>, tAttributeSerializationStrategy)                      \
  X(std::vector<double>, tAttributeSerializationStrategy)                             \
  X(std::vector<tCaseInsensitiveWString>, tAttributeSerializationStrategy)            \
  X(std::vector<tCaseInsensitiveWString>, tChannelNameAttributeSerializationStrategy) \
  X(std::vector<tCaseInsensitiveWString>, tScaleNameAttributeSerializationStrategy)   \
  X(std::list<std::int32_t>, tAttributeSerializationStrategy)                         \
  X(std::list<std::uint32_t>, tAttributeSerializationStrategy)                        \
  X(std::list<std::int64_t>, tAttributeSerializationStrategy)                         \
  X(std::list<std::uint64_t>, tAttributeSerializationStrategy)                        \
  X(std::list<double>, tAttributeSerializationStrategy)                               \
  X(std::list<tCaseInsensitiveWString>, tAttributeSerializationStrategy)              \
  X(std::list<tCaseInsensitiveWString>, tChannelNameAttributeSerializationStrategy)   \
  X(std::list<tCaseInsensitiveWString>, tScaleNameAttributeSerializationStrategy)

/// Every type of a plain attribute: an absolute time has no observable one.
#define QW_ATTRIBUTE_TYPES(X)      \
  QW_ATTRIBUTE_OBSERVABLE_TYPES(X) \
  X(tSSTimeAbsolute, tAttributeSerializationStrategy)
