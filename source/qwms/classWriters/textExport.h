#pragma once

/// What the class writers of accessories and Terravox banks do to a copy of a bag before it is written as
/// text: they put back the compound name that the text carries in place of its parts.

#include "qwms/bags/tPropertyBag.h"

namespace nQWMS100 {

class tStorageSessionClassWriterAccessory {
 public:
  /// 9551 := 9537 "/" 9539 "/" 9540 (empty texts and 65535 for absent parts); -50004 for an empty value.
  static void prepareBagForTextExport(tPropertyBag& properties, tStatus2& status);
};

class tStorageSessionClassWriterTerravoxBank {
 public:
  /// 9553 := 12657 "-Bank" 12656 (an empty text and 1 for absent parts); -50004 for an empty value.
  static void prepareBagForTextExport(tPropertyBag& properties, tStatus2& status);
};

}  // namespace nQWMS100
