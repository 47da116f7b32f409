#include "qwmarlet/startUp.h"

#include "qwmarlet/zya/tStackPrinter.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

void startUp() { tStackPrinter::buildProcessPrinters(); }
void shutDown() { tStackPrinter::destroyProcessPrinters(); }

}  // namespace nQWKVRF100::nQWMARLET_1_0
