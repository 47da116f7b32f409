/*
 * Enrolls the classes by name and installs the JSON reader plug-in and the translator at start-up,
 * and takes them away again at shut-down.
 */
#include "qwmerc/classes.h"

#include "qwmerc/json/tJSONErrorReporter.h"
#include "qwmerc/json/tJSONTranslator.h"
#include "qwmerc/readers/tStatusReaderSet.h"
#include "qwmerc/strings/tStringResourceBase.h"
#include "qwmerc/translators/tMercTranslator.h"
#include "qwmerc/xlator/translator.h"

namespace nQWMERC100 {
namespace {

using nQWOBK100::registration;

// Both `enroll` and `withdraw` get this same table, so a class added here is covered at both ends.
const nQWOBK100::tRegistration kClasses[] = {
    registration<iStringResource>("nQWMERC100::iStringResource"),
    registration<tStringResourceBase>("nQWMERC100::tStringResourceBase"),
    registration<tMercTranslator>("tMercTranslator"),
    registration<tJSONTranslator>("tJSONTranslator"),
};

}  // namespace

[[gnu::section(".text.startup")]] void startUp() {
  nQWOBK100::enroll(kClasses);
  setJSONReaderPlugIn(&kJSONReaderPlugIn);
  nQWKVRF100::qwxlator::startUp();
}

// Undoes the steps of `startUp` in reverse order.
void shutDown() {
  nQWKVRF100::qwxlator::shutDown();
  setJSONReaderPlugIn(nullptr);
  nQWOBK100::withdraw(kClasses);
}

}  // namespace nQWMERC100
