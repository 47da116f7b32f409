#include "qwmel/interfaces/iChannelTaskFacade.h"
#include "qwmel/interfaces/iTaskFacade.h"

namespace nQWMEL200 {

QW_DEFINE_CLASS(iTaskFacade);
QW_DEFINE_CLASS(iAttributeChangeReapplier);
QW_DEFINE_CLASS(iChannelTaskFacade);

}  // namespace nQWMEL200
