// The Korean texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "작업을 마치기에 메모리가 부족합니다.")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "요청한 값이 속성이 허용하는 범위를 벗어났습니다.")
// clang-format on
