/*
 * Makes the stream experts' classes known to the object broker and takes them back at the end.
 * Each folder supplies a list of registration rows; startUp enrolls the lists in order and then
 * starts the log file writer, and shutDown undoes this in exactly the reverse order. The rows are
 * static arrays handed out as spans, so they outlive the time between the two calls.
 */
#include "qwmsel/classes.h"

#include <array>

#include "qwmsel/experts/classes.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/logging/tVdsfWriter.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMSEL200 {

// Each line here goes with a QW_CLASS line in the class body, as in iStreamExpert.h. Being defined
// here does not enroll a class; that takes a row in a list below.
QW_DEFINE_CLASS(iStreamExpert);
QW_DEFINE_CLASS(iReaderExpert);
QW_DEFINE_CLASS(iWriterExpert);
QW_DEFINE_CLASS(iMultiChannelStreamAttributes2);
QW_DEFINE_CLASS(iMultiChannelStreamAttributesUtf8);
QW_DEFINE_CLASS(iStreamProvider);
QW_DEFINE_CLASS(iTerminalProviderExpert);
QW_DEFINE_CLASS(iStreamWithProperties);
QW_DEFINE_CLASS(iSimulatedTriggeringExpert);
QW_DEFINE_CLASS(iInputProviderExpert);
QW_DEFINE_CLASS(iInputProviderExpert2);
QW_DEFINE_CLASS(iOutputProviderExpert);
QW_DEFINE_CLASS(iCustomAttributesWriter);
QW_DEFINE_CLASS(iStreamFlavor);
QW_DEFINE_CLASS(iBufferInputStreamFlavor);
QW_DEFINE_CLASS(iBufferOutputStreamFlavor);
QW_DEFINE_CLASS(tTerminal);

namespace {

using nQWOBK100::registration;
using tClassList = std::span<const nQWOBK100::tRegistration> (*)();

// The order matters: the interfaces are enrolled before the expert classes and withdrawn after
// them. A new folder's list is added here, and both loops pick it up because the array's size is
// deduced.
constexpr std::array kClassLists = {interfaceClasses, expertClasses};

// The broker name is a separate string that does not follow a renamed class, so both parts of a
// row must be changed together.
const nQWOBK100::tRegistration kInterfaceClasses[] = {
    registration<iStreamExpert>("nQWMSEL200::iStreamExpert"),
    registration<iReaderExpert>("nQWMSEL200::iReaderExpert"),
    registration<iWriterExpert>("nQWMSEL200::iWriterExpert"),
    registration<iMultiChannelStreamAttributes2>("nQWMSEL200::iMultiChannelStreamAttributes2"),
    registration<iMultiChannelStreamAttributesUtf8>("nQWMSEL200::iMultiChannelStreamAttributesUtf8"),
    registration<iStreamProvider>("nQWMSEL200::iStreamProvider"),
    registration<iTerminalProviderExpert>("nQWMSEL200::iTerminalProviderExpert"),
    registration<iStreamWithProperties>("nQWMSEL200::iStreamWithProperties"),
    registration<iInputProviderExpert>("nQWMSEL200::iInputProviderExpert"),
    registration<iInputProviderExpert2>("nQWMSEL200::iInputProviderExpert2"),
    registration<iOutputProviderExpert>("nQWMSEL200::iOutputProviderExpert"),
    registration<iCustomAttributesWriter>("nQWMSEL200::iCustomAttributesWriter"),
    registration<iStreamFlavor>("nQWMSEL200::iStreamFlavor"),
    registration<iBufferInputStreamFlavor>("nQWMSEL200::iBufferInputStreamFlavor"),
    registration<iBufferOutputStreamFlavor>("nQWMSEL200::iBufferOutputStreamFlavor"),
    registration<tTerminal>("nQWMSEL200::tTerminal"),
};

}  // namespace

// The attribute places the function in the section for start-up code, although shutDown calls it
// too.
[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> interfaceClasses() {
  return kInterfaceClasses;
}

// The writer starts last, when all the listed classes are already enrolled.
[[gnu::section(".text.startup")]] void startUp() {
  for (tClassList list : kClassLists) nQWOBK100::enroll(list());
  startLogFileWriter();
}

// The writer stops while the classes are still enrolled; then the reverse walk withdraws
// expertClasses before interfaceClasses.
void shutDown() {
  stopLogFileWriter();
  for (auto list = kClassLists.rbegin(); list != kClassLists.rend(); ++list) nQWOBK100::withdraw((*list)());
}

}  // namespace nQWMSEL200
