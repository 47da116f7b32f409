#pragma once

/// What an attribute asks of its range: accept a value, replace it by an allowed one, or refuse it with
/// -200077 and a description that names the attribute, the value and the limits. Ranges hold no data:
/// one shared, immutable instance per kind and value type serves every attribute, and the attribute
/// passes its own parameter record (the flyweight of the range's kind and type, rangeFlyweights.h) with
/// every call. The record must be of the kind and type of the range it is paired with; the range only
/// reads it during the call. Any number of threads may use a range at once.

#include <cstdint>
#include <vector>

#include "qwkvra/rows.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {

using nQWSDX100::tStatus2;

/// What becomes of a value that lies between two neighbouring allowed values.
enum tCoercionMode : std::uint32_t {
  kCoerceExact = 0,    ///< only the neighbours themselves are accepted
  kCoerceDown = 1,     ///< the lower neighbour
  kCoerceUp = 2,       ///< the upper neighbour
  kCoerceNearest = 3,  ///< the nearer neighbour; a tie goes to the lower one
};

/// What becomes of a value outside the allowed span; other numbers act as kBoundaryRefuse.
enum tBoundaryCoercion : std::uint32_t {
  kBoundaryRefuse = 0,
  kBoundaryToMinimum = 1,  ///< a value below the lower end becomes that end
  kBoundaryToMaximum = 2,  ///< a value above the upper end becomes that end
  kBoundaryToBoth = 3,
};

template <class T>
class iRange {
 public:
  virtual ~iRange() = default;
  /// Accepts `value`, replaces it by an allowed value, or refuses it: then `value` stays as passed and the
  /// status receives -200077 with the range's description. Nothing happens when the status holds an error.
  virtual void coerce(T& value, tAttributeID id, const void* flyweight, tStatus2& status) const = 0;
  /// The same for every element, all or nothing: on a refusal every element stays as passed and the
  /// description names the first refused element.
  virtual void coerceVector(std::vector<T>& values, tAttributeID id, const void* flyweight,
                            tStatus2& status) const = 0;
};

template <class T>
class iRange2 : public iRange<T> {
 public:
  /// Puts the range's error for the attribute into `error` (unless it already holds an error), built for
  /// the default value of T. Nothing happens when `status` holds an error.
  virtual void raiseRangeError(tAttributeID id, const void* flyweight, tStatus2& error,
                               tStatus2& status) const = 0;
};

}  // namespace nQWMEL200
