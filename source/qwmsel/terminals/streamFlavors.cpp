/*
 * Makes the four kinds of stream flavor and tells the buffered ones from the plain ones. A create
 * method picks its constant name table and passes it to one shared template, which allocates the
 * flavor and turns a lack of memory into a status error. The flavor keeps the address of its
 * table, so the tables are function-local statics that last for the process. What the factory
 * hands out goes back through destroyStreamFlavor.
 */
#include "qwmsel/terminals/streamFlavors.h"

#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMSEL200 {

QW_DEFINE_CLASS(tStreamFlavor);
QW_DEFINE_CLASS(tBufferInputStreamFlavor);
QW_DEFINE_CLASS(tBufferOutputStreamFlavor);

namespace {

const tStreamFlavorNames& namesInput() {
  // Made on first use, never at load.
  static const tStreamFlavorNames names{kStreamInput,
                                        "nQWMSRL100::tInputStreamProxyPrimitiveSupervisor",
                                        "nQWMSRL100::tInputStreamDispatcherPrimitiveSupervisor",
                                        "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor",
                                        "nQWMSRL100::tInputStreamNetworkProxyPrimitiveSupervisor",
                                        "nQWMSRL100::tInputStreamNetworkDispatcherPrimitiveSupervisor",
                                        "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor"};
  return names;
}
const tStreamFlavorNames& namesOutput() {
  // Made on first use, never at load.
  static const tStreamFlavorNames names{kStreamOutput,
                                        "nQWMSRL100::tOutputStreamProxyPrimitiveSupervisor",
                                        "nQWMSRL100::tOutputStreamDispatcherPrimitiveSupervisor",
                                        "nQWMSRL100::tOutputStreamTransferStrategyPrimitiveSupervisor",
                                        "nQWMSRL100::tOutputStreamNetworkProxyPrimitiveSupervisor",
                                        "nQWMSRL100::tOutputStreamNetworkDispatcherPrimitiveSupervisor",
                                        "nQWMSRL100::tSimulatedOutputStreamPrimitiveSupervisor"};
  return names;
}
// The proxy, dispatcher and simulated names are empty: a caller that asks this flavor for one of
// them gets the empty text that means none.
const tStreamFlavorNames& namesBufferInput() {
  // Made on first use, never at load.
  static const tStreamFlavorNames names{kStreamInput,
                                        "",
                                        "",
                                        "nQWMSRL100::tBufferInputStreamTransferStrategyPrimitiveSupervisor",
                                        "nQWMSRL100::tBufferInputStreamNetworkProxyPrimitiveSupervisor",
                                        "nQWMSRL100::tBufferInputStreamNetworkDispatcherPrimitiveSupervisor",
                                        ""};
  return names;
}
const tStreamFlavorNames& namesBufferOutput() {
  // Made on first use, never at load.
  static const tStreamFlavorNames names{kStreamOutput,
                                        "",
                                        "",
                                        "nQWMSRL100::tBufferOutputStreamTransferStrategyPrimitiveSupervisor",
                                        "nQWMSRL100::tBufferOutputStreamNetworkProxyPrimitiveSupervisor",
                                        "nQWMSRL100::tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor",
                                        ""};
  return names;
}

// T needs a constructor that takes the table. The new flavor points at the table it is given, so a
// temporary table here would leave it with a dangling pointer.
template <class T>
iStreamFlavor* create(const tStreamFlavorNames& names, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  try {
    return new T(names);
  } catch (const std::bad_alloc&) {
    // The exception ends here; callers learn of the failure from the null result and the status.
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

}  // namespace

// tStreamFlavor is a virtual base, so the most derived class has to pass it the names. Reads start
// at the current read position until setBufferInputMode chooses another mode.
tBufferInputStreamFlavor::tBufferInputStreamFlavor(const tStreamFlavorNames& names)
    : tStreamFlavor(names), _mode(kReadRelativeToCurrentReadPosition) {}

// Goes by the class of the object, not by its names or direction. The const is taken off for the
// class query alone; nothing is written to the flavor.
bool isBufferedStreamFlavor(const iStreamFlavor* flavor) {
  auto* object = const_cast<iStreamFlavor*>(flavor);
  return nQWOBK100::classCast<iBufferInputStreamFlavor>(object) ||
         nQWOBK100::classCast<iBufferOutputStreamFlavor>(object);
}

iStreamFlavor* tStreamFlavorFactory::createInputStreamFlavor(tStatus2& status) {
  return create<tStreamFlavor>(namesInput(), status);
}

iStreamFlavor* tStreamFlavorFactory::createBufferInputStreamFlavor(tStatus2& status) {
  return create<tBufferInputStreamFlavor>(namesBufferInput(), status);
}

iStreamFlavor* tStreamFlavorFactory::createOutputStreamFlavor(tStatus2& status) {
  return create<tStreamFlavor>(namesOutput(), status);
}

iStreamFlavor* tStreamFlavorFactory::createBufferOutputStreamFlavor(tStatus2& status) {
  return create<tBufferOutputStreamFlavor>(namesBufferOutput(), status);
}

void tStreamFlavorFactory::destroyStreamFlavor(iStreamFlavor*& flavor, tStatus2& status) {
  // With an error in the status the flavor lives on and the pointer keeps its value, so the caller
  // still owns it.
  if (status.isFatal()) return;
  delete flavor;
  flavor = nullptr;
}

}  // namespace nQWMSEL200
