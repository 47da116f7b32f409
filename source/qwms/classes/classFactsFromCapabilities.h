#pragma once

/// Facts of the storage layer about a concrete device, chassis, module, carrier, cable or switch class,
/// found through the class's capabilities. Stateless; any thread may call them.

#include <cstdint>

#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/session/tURL.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

namespace nStorageClassStaticQueries {

/// The storage class whose base type the class is: the specific kinds before the generic device, and a
/// device class that says so is a boot loader. -224509 and 14794 for a class of none of them. Nothing
/// when the status already holds an error.
void getStorageClassFromClass(const tSSGUID& classID, tStorageClass& storageClass, tStatus2& status);
/// The class's own default name, else that of its storage class; empty when the status holds an error.
void getDefaultNameForClass(const tSSGUID& classID, nQWKVRS100::tCaseInsensitiveWString& name,
                            tStatus2& status);

}  // namespace nStorageClassStaticQueries

/// Which of the two network-address kinds devices of the class get: both when the class names none.
void getClassCapabilityValueFlags(const tURL& url, const tSSGUID& classID, std::uint32_t& first,
                                  std::uint32_t& second);

/// Which of the two network-interface kinds the class supports: only those that it names, none when it names
/// none or its capability cannot be read.
void getClassI32Triplet(const tURL& url, const tSSGUID& classID, std::uint32_t& first, std::uint32_t& second);

/// The text by which a stored object of the class is shown: its slot first for a slotted class, then the
/// class's display product type (10691, else 10690), and the object's name from the bag.
void formatDisplayNameForClass(const tURL& url, const tSSGUID& classID, const tPropertyBag& properties,
                               nQWKVRS100::tCaseInsensitiveWString& text, tStatus2& status);

}  // namespace nQWMS100
