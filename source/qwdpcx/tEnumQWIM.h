#pragma once

/// A reference-counted enumerator over a private list of identifiers. Only the reference count is safe
/// across threads; one thread at a time moves the position.

#include <vector>

#include "qwdpcx/interfaces.h"
#include "qwosku/sync.h"

namespace nQWDPCX100 {

class tEnumQWIM final : public IEnumQWIM {
 public:
  /// Both start at position 0 with one reference; null when no memory.
  static tEnumQWIM* createInstance();
  static tEnumQWIM* createInstance(const std::vector<tQWIM>& identifiers);
  /// Appends a copy; the position keeps its index.
  void add(const QWIM& identifier);

  tResult QueryInterface(const tSSGUID& interfaceID, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  tResult Next(std::uint32_t count, QWIM* records, std::uint32_t* fetched) override;
  tResult Skip(std::uint32_t count) override;
  tResult Reset() override;
  tResult Clone(IEnumQWIM** out) override;
  ~tEnumQWIM() override = default;

 private:
  tEnumQWIM() = default;

  std::vector<tQWIM> _identifiers;
  std::size_t _position = 0;
  nQWOSK100::tSyncAtomicU32 _references{0};
};

}  // namespace nQWDPCX100
