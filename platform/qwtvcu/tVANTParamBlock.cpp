#include "qwtvcu/tVANTParamBlock.h"

#include <array>

namespace nQWTVC100 {

QW_DEFINE_CLASS(iVANTParamBlock);
QW_DEFINE_CLASS(tVANTParamBlock);

namespace {

constexpr std::array kClasses{
    nQWOBK100::abstractRegistration<iVANTParamBlock>("nQWTVC100::iVANTParamBlock"),
    nQWOBK100::registration<tVANTParamBlock>("nQWTVC100::tVANTParamBlock"),
};

void append(std::vector<std::uint8_t>& bytes, std::uint64_t value, unsigned width) {
  for (unsigned i = width; i-- > 0;) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void tVANTParamBlock::getSerialisedBlock(const std::uint8_t*& data, std::uint32_t& size) {
  _bytes.clear();
  append(_bytes, _kind, 4);
  append(_bytes, _objects.size(), 4);
  for (const tSSGUID& object : _objects) {
    append(_bytes, object.data1, 4);
    append(_bytes, object.data2, 2);
    append(_bytes, object.data3, 2);
    for (std::uint8_t byte : object.data4) _bytes.push_back(byte);
  }
  data = _bytes.data();
  size = static_cast<std::uint32_t>(_bytes.size());
}

void startUp() { nQWOBK100::enroll(kClasses); }
void shutDown() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWTVC100
