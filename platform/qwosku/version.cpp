/*
 * Unpacks a version word into its dotted text, and stops the process with a message on standard
 * error.
 */
#include "qwosku/version.h"

#include <cstdio>
#include <cstdlib>

std::string tSSVersion::toString() const {
  static constexpr char kStages[16] = {'?', '?', 'd', '?', 'a', '?', '?', '?',
                                       'b', '?', '?', '?', 'f', '?', '?', '?'};
  // The longest text, such as "255.15.15f4095", takes 14 characters and the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%u.%u.%u%c%u", value >> 24, (value >> 20) & 0xF, (value >> 16) & 0xF,
                kStages[(value >> 12) & 0xF], value & 0xFFF);
  return text;
}

void ssHalt(const char* what) {
  std::fprintf(stderr, "halt: %s\n", what ? what : "");
  std::fflush(stderr);
  std::abort();
}
