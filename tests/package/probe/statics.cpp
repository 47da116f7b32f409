// A library built like every shared library of the tree, whose statics note the order in which they are
// destroyed when it is unloaded. Some of them make another static while they are destroyed.

#include <cstddef>
#include <utility>

namespace {

constexpr int kStatics = 200;
constexpr int kLateEvery = 50;

int* gRecord = nullptr;
std::size_t gRecorded = 0;

template <int N>
void makeStatic();

struct tRecorder {
  int index;
  void (*late)();
  ~tRecorder() {
    gRecord[gRecorded++] = index;
    if (late) late();
  }
};

template <int N>
void makeStatic() {
  if constexpr (N < 0) {
    static tRecorder recorder{N, nullptr};
  } else if constexpr (N > 0 && N % kLateEvery == 0) {
    static tRecorder recorder{N, makeStatic<-N>};
  } else {
    static tRecorder recorder{N, nullptr};
  }
}

template <int... N>
void makeAll(std::integer_sequence<int, N...>) {
  (makeStatic<N>(), ...);
}

}  // namespace

/// Makes the statics 0, 1, ... in that order and returns how many; each writes its index into `record`
/// when it is destroyed, and each whose index is a positive multiple of 50 then makes the static -index.
extern "C" int makeRecordedStatics(int* record) {
  gRecord = record;
  gRecorded = 0;
  makeAll(std::make_integer_sequence<int, kStatics>{});
  return kStatics;
}
