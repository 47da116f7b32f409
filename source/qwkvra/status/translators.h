#pragma once

/// Status codes of the message translators beyond those of the error-text record: what a translator
/// answers when it cannot render a text as asked.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorCodePageConversion, -52027, "A text could not be converted from its code page.")
QW_STATUS(kErrorLanguageUnsupported, -52028, "The translator has no texts in the requested language.")
QW_STATUS(kErrorFlavourUnsupported, -52030, "The translator does not render texts for the requested interface.")
