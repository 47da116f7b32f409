// Objects that talk through one device share its addresses and channels; a save refuses a second claim.

#include "fixture.h"
#include "support/home.h"

namespace {

using namespace nTest;
using enum tStorageClass;

class SharedDevice : public tNamesFixture {};

TEST_F(SharedDevice, ASaveRefusesAnAddressOrAChannelThatAnotherObjectHolds) {
  const struct {
    const char* what;
    std::uint32_t address;
    bool secondInterface;
    std::int32_t code;
  } cases[] = {
      {"the chassis's address", 0, false, -201031},
      {"another interface's address", 5, true, -201031},
      {"another interface's channel", 4, true, -201053},
      {"an address and channels of its own", 4, false, 0},
  };
  int file = 0;
  for (const auto& [what, address, secondInterface, code] : cases) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(open(home() / ("shared" + std::to_string(file++) + ".ini")), status);
    const tNamedConfiguration made = build(writer, 1, false);
    if (secondInterface) {
      // Another interface on the same connector at address 5, serving the same channel.
      const tSSGUID other = nStorageSessionMultiClass::createProduct(writer, kTEDSInterface, 1, status);
      nStorageSessionTEDSInterface::configureTEDSInterfaceCommunication(writer, other, 5, made.device, 1,
                                                                        status);
      writer.setAttributeStringVtr(other, 9549, list(writer, made.teds, 9549), status);
    }
    writer.setAttributeU32(made.teds, 9547, address, status);
    ASSERT_EQ(status.code, 0) << what;
    writer.save(status);
    EXPECT_EQ(status.code, code) << what;
  }
}

TEST_F(SharedDevice, AnInterfaceWhoseDeviceIsGoneIsInvalid) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(open(home() / "gone.ini"), status);
  const tNamedConfiguration made = build(writer, 1, false);
  tStatus2 reason;
  EXPECT_EQ(writer.isInInvalidState(made.teds, reason, status), 0u);
  writer.setAttributeString(made.teds, 9548, tCaseInsensitiveWString(u"Nowhere"), status);
  EXPECT_EQ(writer.isInInvalidState(made.teds, reason, status), 1u);
  EXPECT_EQ(reason.code, -201235);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
