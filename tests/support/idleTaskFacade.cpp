#include "support/idleTaskFacade.h"

namespace nTest {

QW_DEFINE_CLASS(tIdleTaskFacade);

}  // namespace nTest
