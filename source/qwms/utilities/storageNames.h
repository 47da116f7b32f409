#pragma once

/// Compound names of stored objects ('/' between the parts), bank names, the text of a GUID, the display
/// text of a stored object, the number format of the human-readable files, and the checks of object names
/// and of the attributes a bag may hold. Stateless. The split and join functions raise only -50352; the
/// others do nothing while the status holds an error.

#include <cstdint>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tPropertyBag;

/// `first` the text before the first "/", `second` the rest; without a "/" both are empty and -201237.
void splitAtSlashStrict(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                        tCaseInsensitiveWString& second, tStatus2& status);
/// At the first "/"; without one `first` is empty and `second` the whole text.
void splitAtFirstSlash(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                       tCaseInsensitiveWString& second, tStatus2& status);
/// At the last "/"; without one `first` is empty and `second` the whole text.
void splitAtLastSlash(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                      tCaseInsensitiveWString& second, tStatus2& status);
/// first + "/" + second, also for an empty first part.
void joinWithSlash(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                   tCaseInsensitiveWString& joined, tStatus2& status);
/// prefix + "/" + name, or the name alone for an empty prefix: the key of a task's own channel.
void joinPrefixWithSlash(const tCaseInsensitiveWString& prefix, const tCaseInsensitiveWString& name,
                         tCaseInsensitiveWString& joined, tStatus2& status);
/// "p/d/12" gives p, d and 12; the number is 65535 without a second "/" or for a tail that is not all
/// digits, and 0 for an empty tail.
void splitNamesAndNumberAtSlashes(const tCaseInsensitiveWString& text, tCaseInsensitiveWString& first,
                                  tCaseInsensitiveWString& second, std::uint32_t& number);
void joinNamesAndNumberWithSlashes(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                                   std::uint32_t number, tCaseInsensitiveWString& joined);
/// device + "-Bank" + number.
void makeBankName(const tCaseInsensitiveWString& device, std::uint32_t bank, tCaseInsensitiveWString& name,
                  tStatus2& status);

/// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
void formatGUIDText(const tSSGUID& id, tCaseInsensitiveWString& text, tStatus2& status);
/// `[slot:  ]QW <class display name>: "<name>"`, "QW " only when the display name lacks it. -201266 for a
/// slotted class without its slot, or a bag without the class's name; the text is then left as it was.
void formatDisplayName(tStorageClass storageClass, const tCaseInsensitiveWString& classDisplayName,
                       const tPropertyBag& properties, tCaseInsensitiveWString& text, tStatus2& status);
/// ".", "," and no digit-group separator.
void getInvariantNumberFormat(tCaseInsensitiveWString& decimalSeparator, tCaseInsensitiveWString& listSeparator,
                              tCaseInsensitiveWString& groupSeparator, tStatus2& status);
/// The decimal point of the process's numeric locale.
void getLocaleDecimalPoint(tCaseInsensitiveWString& decimalPoint, tStatus2& status);

/// The naming rules of the kind; a naming error is raised anew with the name (usage 177) and the name's
/// attribute (usage 43).
void checkObjectName(tAttributeID nameAttribute, const tCaseInsensitiveWString& name, std::int32_t kind,
                     tStatus2& status);
/// -201040 naming the first attribute of the bag, in ascending ID, that `allowed` lacks.
void checkOnlyAllowedAttributes(const tPropertyBag& properties, const std::vector<tAttributeID>& allowed,
                                tStatus2& status);

}  // namespace nQWMS100
