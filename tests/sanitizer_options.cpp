// Thread-sanitizer builds of the tests take their suppressions from here: Qt, glib and libxcb
// are not built with the sanitizer, so their own locking looks racy to it. Other builds never
// call this.
extern "C" const char* __tsan_default_options() { return "suppressions=" SCREENSHOW_TSAN_SUPPRESSIONS; }
