#include "fixture.h"

namespace nTransferTest {

QW_DEFINE_CLASS(tFacade);

}  // namespace nTransferTest
