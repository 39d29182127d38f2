// A shared library without a driver entry point.
extern "C" int NotADriver() { return 0; }
