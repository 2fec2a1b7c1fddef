// SDL unloads the GL driver with each window. What the driver's globals point to would then look leaked, from
// code that the leak checker can no longer name. So under test nothing is unloaded, and nothing is
// suppressed.
extern "C" int dlclose(void*) noexcept { return 0; }
