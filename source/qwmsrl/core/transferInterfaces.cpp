/*
 * Invokes the class-definition macro for the transfer-controller and transfer-strategy interfaces,
 * outside their header; there is no other logic here.
 */
#include "qwmsrl/core/transferController.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(iTransferController);
QW_DEFINE_CLASS(iInputStreamTransferController);
QW_DEFINE_CLASS(iOutputStreamTransferController);
QW_DEFINE_CLASS(iBufferInputStreamTransferController);
QW_DEFINE_CLASS(iBufferOutputStreamTransferController);
QW_DEFINE_CLASS(iMultiRecordInputStreamTransferController);
QW_DEFINE_CLASS(iInputTransferStrategy);
QW_DEFINE_CLASS(iOutputTransferStrategy);

}  // namespace nQWMSRL100
