// A library with one entry point, for tests that load a real library.
extern "C" int probeAnswer(int question) { return question * 2 + 1; }
