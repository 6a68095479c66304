// fontconfig keeps its font patterns in caches that live until the process
// ends; under LeakSanitizer they would be reported as leaks of every test
// that draws text. Nothing of the preview's own is hidden.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
