#pragma once

#include "qwobku/rpcServer.h"

namespace nTest {

/// A listener whose every connection gets a `tSocket` over the listener itself (`tOwner`, the class that
/// derives from this one), which it deletes when the connection ends.
template <class tOwner, class tSocket>
class tListenerOfOwnSockets : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void*, std::uint32_t,
                                                  nQWOBK100::tLongStatus&) override {
    return new tSocket(static_cast<tOwner&>(*this));
  }
  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, nQWOBK100::tLongStatus&) override {
    delete socket;
    socket = nullptr;
  }
};

}  // namespace nTest
