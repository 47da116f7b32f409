#pragma once

/// Custom scales by name. A scale name may end in "::||::URL=" and a storage URL or "::||::hostname=" and
/// a host; the text before that is the scale's name. Creating a scale puts it into the process's working
/// set of that storage and stores nothing; saving stores it (in the host's configuration store for a
/// host-qualified name, else in this machine's). Every function does nothing when the status already
/// holds an error. Any thread may call; the operations on one storage are serialised.

#include <cstdint>
#include <source_location>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/tURL.h"
#include "qwosku/types.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMS100::tURL;
using nQWSDX100::tStatus2;
using tUnitsPreScaled = std::int32_t;
using tScaleValues = std::vector<double>;

void MAPICreateScaleLinear(const tCaseInsensitiveWString& name, double slope, double intercept,
                           tStatus2& status);
void MAPICreateScaleMapRanges(const tCaseInsensitiveWString& name, double scaledMinimum, double scaledMaximum,
                              double rawMinimum, double rawMaximum, tStatus2& status);
/// -200404 with neither vector, -200405 without forward and -200406 without reverse coefficients.
void MAPICreateScalePolynomial(const tCaseInsensitiveWString& name, const tScaleValues& forward,
                               const tScaleValues& reverse, tStatus2& status);
/// -200434 for fewer than two raw values, else -200433 for fewer than two scaled values.
void MAPICreateScaleTable(const tCaseInsensitiveWString& name, const tScaleValues& raw,
                          const tScaleValues& scaled, tStatus2& status);

/// As the forms above, then the units. `created` is the name given, or empty on any error.
void MAPICreateLinScale(const tCaseInsensitiveWString& name, double slope, double intercept,
                        tUnitsPreScaled preScaledUnits, const tCaseInsensitiveWString& scaledUnits,
                        tCaseInsensitiveWString& created, tStatus2& status);
void MAPICreateMapScale(const tCaseInsensitiveWString& name, double scaledMinimum, double scaledMaximum,
                        double rawMinimum, double rawMaximum, tUnitsPreScaled preScaledUnits,
                        const tCaseInsensitiveWString& scaledUnits, tCaseInsensitiveWString& created,
                        tStatus2& status);
void MAPICreatePolynomialScale(const tCaseInsensitiveWString& name, const tScaleValues& forward,
                               const tScaleValues& reverse, tUnitsPreScaled preScaledUnits,
                               const tCaseInsensitiveWString& scaledUnits, tCaseInsensitiveWString& created,
                               tStatus2& status);
void MAPICreateTableScale(const tCaseInsensitiveWString& name, const tScaleValues& raw,
                          const tScaleValues& scaled, tUnitsPreScaled preScaledUnits,
                          const tCaseInsensitiveWString& scaledUnits, tCaseInsensitiveWString& created,
                          tStatus2& status);

/// Stores the scale under `saveAs` (its own name when empty; -50256 with a '/'): -200378 when the scale
/// does not exist, -200356 when the target is stored and `overwrite` is 0.
void MAPISaveScale(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& saveAs,
                   const tCaseInsensitiveWString& author, std::uint32_t overwrite, std::uint32_t allowEditing,
                   std::uint32_t allowDeletion, tStatus2& status);
void MAPISaveScale(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& saveAs,
                   const tCaseInsensitiveWString& author, std::uint32_t overwrite, std::uint32_t allowEditing,
                   std::uint32_t allowDeletion, std::uint32_t savedFromAPI, tStatus2& status);
/// Saves under its own name, without author, overwriting.
void MAPISaveScaleConfig(const tCaseInsensitiveWString& name, tStatus2& status);
/// `names` is a list ("a, b", "s0:3"): each loses its working copy, or else its stored scale (-200378 for
/// neither); the store is saved once.
void MAPIDeleteScaleConfig(const tCaseInsensitiveWString& names, tStatus2& status);
/// The GUID of the stored scale; all zeros, with -201233, when it is not stored.
void MAPIGetScaleGUID(const tCaseInsensitiveWString& name, tSSGUID* guid, tStatus2& status);

/// The stores of a scale name: the one it names, the configuration store behind that, and the one that
/// saving writes; `plain` is the name without its suffix.
void resolveScaleStorageURLs(const tCaseInsensitiveWString& name, tURL& named, tURL& backing, tURL& saving,
                             tCaseInsensitiveWString& plain, tStatus2& status);
/// True when `values`, the setting `attribute` of the scale, number at least `least`; else raises `code`
/// naming the scale, the setting, how many values it was given and the least it takes.
bool hasEnoughScaleValues(const tCaseInsensitiveWString& name, std::int32_t attribute,
                          const tScaleValues& values, std::size_t least, std::int32_t code, tStatus2& status,
                          std::source_location where = std::source_location::current());
/// Gives a -200601 in the status the scale's name and the attribute; other statuses stay as they are.
void addScaleAttributeErrorContext(const tCaseInsensitiveWString& name, std::uint32_t attribute,
                                   tStatus2& status,
                                   std::source_location where = std::source_location::current());

}  // namespace nQWMSAI100
