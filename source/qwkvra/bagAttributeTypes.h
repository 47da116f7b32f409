#pragma once

/// The value type that property bags bind to each attribute their typed setters and finders name.

#include <array>

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {

// clang-format off
inline constexpr std::array<tAttributeID, 38> kBagStringAttributes{
    1585, 4148, 4726, 6389, 6439, 6461, 8908, 8912, 8977, 9508, 9510, 9511, 9524, 9526, 9529, 9533, 9535, 9537, 9539,
    9545, 9548, 9551, 9552, 9553, 10679, 10702, 10891, 10892, 10893, 12120, 12121, 12124, 12128, 12130, 12200,
    12201, 12258, 12657};
inline constexpr std::array<tAttributeID, 50> kBagU32Attributes{
    1586, 8906, 8909, 8910, 8913, 8914, 8989, 8999, 9000, 9001, 9002, 9509, 9515, 9525, 9527, 9528, 9530, 9534, 9538, 9540,
    9541, 9544, 9546, 9547, 9557, 9558, 10680, 10683, 10684, 10685, 10686, 10687, 10627, 10871, 10890, 10939, 11983,
    12122, 12125, 12126, 12127, 12163, 12164, 12180, 12181, 12228, 12233, 12359, 12360, 12656};
inline constexpr std::array<tAttributeID, 10> kBagI32Attributes{1685, 6271, 8998, 9512, 9513, 9531, 10941, 12234, 12238, 12361};
inline constexpr std::array<tAttributeID, 1> kBagF64Attributes{9514};
inline constexpr std::array<tAttributeID, 3> kBagGUIDAttributes{10688, 12308, 12309};
inline constexpr std::array<tAttributeID, 8> kBagStringVectorAttributes{
    4723, 8984, 9543, 9549, 10744, 12119, 12283, 12296};
inline constexpr std::array<tAttributeID, 9> kBagF64VectorAttributes{
    9516, 9518, 9519, 9520, 9521, 9522, 9523, 9542, 9550};
inline constexpr std::array<tAttributeID, 1> kBagI32VectorAttributes{9517};
inline constexpr std::array<tAttributeID, 1> kBagU32VectorAttributes{8671};
// clang-format on

}  // namespace nQWKVRA100
