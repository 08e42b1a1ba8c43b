// Thread-sanitizer builds of the tests take their suppressions from here: Qt, glib and libxcb
// are not built with the sanitizer, so their own locking looks racy to it. Other builds never
// call this.
extern "C" const char* __tsan_default_options()
{
    return "suppressions=" SCREENSHOW_TSAN_SUPPRESSIONS;
}

// Leak-sanitizer builds: fontconfig keeps caches for the life of the process that Qt's text
// drawing fills and nobody frees; libx265, which libheif sets up with its encoders, keeps a block
// of its own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libx265.so\n";
}
