#pragma once

/// The parameter block of a client update request: a request kind and a list of object GUIDs, serialised
/// for the configuration store, which hands it to the store's other clients. Created by name through the
/// object broker ("nQWTVC100::tVANTParamBlock"); one thread at a time.

#include <cstdint>
#include <vector>

#include "qwobku/tObject.h"
#include "qwosku/types.h"

namespace nQWTVC100 {

class iVANTParamBlock : public virtual nQWOBK100::tObject {
  QW_CLASS(iVANTParamBlock, nQWOBK100::tObject)
 public:
  virtual void setRequestKind(std::uint32_t kind) = 0;
  virtual void addObjectGUID(const tSSGUID& object) = 0;
  /// Room for the GUIDs to come.
  virtual void setObjectCount(std::uint32_t count) = 0;
  /// The block: kind, count and GUIDs, most significant byte first; valid until the next change.
  virtual void getSerialisedBlock(const std::uint8_t*& data, std::uint32_t& size) = 0;
};

class tVANTParamBlock final : public iVANTParamBlock {
  QW_CLASS(tVANTParamBlock, iVANTParamBlock)
 public:
  void setRequestKind(std::uint32_t kind) override { _kind = kind; }
  void addObjectGUID(const tSSGUID& object) override { _objects.push_back(object); }
  void setObjectCount(std::uint32_t count) override { _objects.reserve(count); }
  void getSerialisedBlock(const std::uint8_t*& data, std::uint32_t& size) override;

 private:
  std::uint32_t _kind = 0;
  std::vector<tSSGUID> _objects;
  std::vector<std::uint8_t> _bytes;
};

/// Enrolls and withdraws the classes of the hardware-configuration library.
void startUp();
void shutDown();

}  // namespace nQWTVC100
