/*
 * Pairs the building of the process's stack printers in startUp with their destruction in
 * shutDown.
 */
#include "qwmarlet/startUp.h"

#include "qwmarlet/zya/tStackPrinter.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

[[gnu::section(".text.startup")]] void startUp() { tStackPrinter::buildProcessPrinters(); }
void shutDown() { tStackPrinter::destroyProcessPrinters(); }

}  // namespace nQWKVRF100::nQWMARLET_1_0
