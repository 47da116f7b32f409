/*
 * Holds the out-of-line class definitions for the interfaces of supervisors.h and streams.h.
 * Brokered interfaces go through QW_DEFINE_CLASS, plain ones define their identity variable by
 * hand, and the templated supervisors are instantiated here for the eight element types.
 */
#include "qwmsrl/core/supervisors.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(iBufferPositionPrimitiveSupervisor);
QW_DEFINE_CLASS(iBufferUpdaterDispatcherPrimitiveSupervisor);
QW_DEFINE_CLASS(iCompositeMemBlockReferencePrimitiveSupervisor);
QW_DEFINE_CLASS(iCloseObserverInvoker);
QW_DEFINE_CLASS(iDMABufferSupervisor);
QW_DEFINE_CLASS(iInputStreamPrimitiveSupervisor);
QW_DEFINE_CLASS(iOutputStreamPrimitiveSupervisor);
QW_DEFINE_CLASS(iBufferInputStreamPrimitiveSupervisor);
QW_DEFINE_CLASS(iBufferOutputStreamPrimitiveSupervisor);
QW_DEFINE_CLASS(iInputStream);
QW_DEFINE_CLASS(iOutputStream);
QW_DEFINE_CLASS(iMultiRecordInputStream);
QW_DEFINE_CLASS(iBufferInputStream);
QW_DEFINE_CLASS(iBufferOutputStream);

// The casts compare the address of this variable and ignore its value, so null is enough.
const void* iStreamAttributes::___classID = nullptr;
const void* iEveryNSamplesEventGeneratorLinker::___classID = nullptr;
const void* iEveryNSamplesEventGeneratorLinkerEx::___classID = nullptr;

// Pairs with the extern template list in the header: a type listed there but not here would leave
// its users with unresolved symbols at link time.
#define QW_INSTANTIATE_ELEMENT_TEMPLATES(tInterface) \
  template class tInterface<std::uint8_t>;           \
  template class tInterface<std::int8_t>;            \
  template class tInterface<std::uint16_t>;          \
  template class tInterface<std::int16_t>;           \
  template class tInterface<std::uint32_t>;          \
  template class tInterface<std::int32_t>;           \
  template class tInterface<float>;                  \
  template class tInterface<double>;
QW_INSTANTIATE_ELEMENT_TEMPLATES(iBufferReadablePrimitiveSupervisor)
QW_INSTANTIATE_ELEMENT_TEMPLATES(iBufferWriteablePrimitiveSupervisor)
QW_INSTANTIATE_ELEMENT_TEMPLATES(iReadablePrimitiveSupervisor)
QW_INSTANTIATE_ELEMENT_TEMPLATES(iWriteablePrimitiveSupervisor)
#undef QW_INSTANTIATE_ELEMENT_TEMPLATES

}  // namespace nQWMSRL100
