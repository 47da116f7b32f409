// The German texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "Für diesen Vorgang reicht der Speicher nicht aus.")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "Der gewünschte Wert liegt außerhalb des Bereichs, den das Attribut zulässt.")
// clang-format on
