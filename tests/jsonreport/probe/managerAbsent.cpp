// Looks up a translator that only the translator manager offers, from an installation that lacks the
// manager, and prints one "key=code text" line per look-up. The two arguments name the manager library and
// where it belongs: it is copied there after the first session's failures, before a second session.

#include <cstdio>
#include <filesystem>
#include <string>

#include "qwjlt/tErrorTextRecord.h"
#include "qwmerc/xlator/translator.h"

namespace {

namespace xl = nQWKVRF100::qwxlator;

void lookUp(const char* key, xl::Session& session) {
  nQWJLT100::tOwnedErrorTextRecord record;
  const xl::Xlator* table = xl::getXlator(session, "sdx", record);
  std::printf("%s=%d %s %s\n", key, record.code, table ? "table" : "null", record.text ? record.text : "");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  nQWJLT100::tOwnedErrorTextRecord creating;
  xl::Session* first = xl::createSession(creating);
  if (!first) return 1;
  lookUp("first", *first);
  lookUp("again", *first);
  std::filesystem::copy_file(argv[1], argv[2]);
  lookUp("installed", *first);
  xl::destroySession(first);

  xl::Session* second = xl::createSession(creating);
  if (!second) return 1;
  lookUp("fresh", *second);
  xl::destroySession(second);
  return 0;
}
