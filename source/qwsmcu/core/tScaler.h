#pragma once

/// A handle that holds one reference to a scaler chain's top scaler, and a status of its own. Handles
/// are copied freely; the chain dies with its last handle. Not thread-safe: one chain, one thread.

#include "qwobku/interfaces.h"
#include "qwsmcu/core/iScaler.h"

namespace nQWMSRL100 {

class tScaler : public virtual nQWOBK100::iExternalizable {
  QW_CLASS(tScaler, nQWOBK100::iExternalizable)

 public:
  tScaler() = default;
  /// Takes a reference on `scaler` when the status holds no error.
  tScaler(iScaler* scaler, tStatus2& status);
  tScaler(const tScaler& other);
  /// Takes a reference on the other's scaler, gives up its own and merges the other's status; nothing
  /// when both hold the same scaler.
  tScaler& operator=(const tScaler& other);
  ~tScaler() override;

  /// Gives up the scaler when the status holds no error.
  void _makeEmpty(tStatus2& status);

  iScaler* get() const { return _scaler; }
  iScaler* operator->() const { return _scaler; }
  explicit operator bool() const { return _scaler != nullptr; }
  const tStatus2& status() const { return _status; }

  /// A flag, then the scaler as an object when there is one.
  void writeExternal(nQWOBK100::iObjectWriter& writer, nQWOBK100::tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) override;

 private:
  void _release();

  iScaler* _scaler = nullptr;
  tStatus2 _status;
};

}  // namespace nQWMSRL100
