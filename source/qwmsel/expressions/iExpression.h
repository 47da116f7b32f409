#pragma once

/// Scale-expression trees: what a device library builds for each channel to say how the raw samples of
/// the task's streams become engineering values (input) or the other way (output). The scaling experts
/// ask the root for `createScaler`, which builds the chain innermost stage first. Nodes never own their
/// inputs; the tree's builder keeps them alive while `createScaler` runs. Used by one thread at a time.

#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWMSRL100 {
class iScaler;
}

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

/// Maps a data specification's stream ID (the runtime primitive ID of the stream's terminal) to the
/// index of that stream's buffer in a read or write.
class iPrimitiveIDToStreamIDMap {
 public:
  virtual ~iPrimitiveIDToStreamIDMap() = default;
  virtual std::uint32_t getStreamID(const std::uint32_t& primitiveID) const = 0;
};

/// The context handed down a tree unchanged while it builds its scalers.
struct tRawScalerCreationData {
  const iPrimitiveIDToStreamIDMap* streams = nullptr;
};

class iExpression {
 public:
  virtual ~iExpression() = default;
  /// The scaler chain of the tree, with no reference yet: the caller takes it. Null on failure; a node
  /// whose input yields no scaler destroys what it built and returns null.
  virtual nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation,
                                            tStatus2& status) const = 0;
};

class iInputExpression : public iExpression {};
class iOutputExpression : public iExpression {};

}  // namespace nQWMSEL200
