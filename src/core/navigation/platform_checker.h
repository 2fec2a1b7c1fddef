#pragma once

// The platform that the app was built for.
namespace rilobix::PlatformChecker {

constexpr bool IsAndroid() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

// There is no host for these.
constexpr bool IsIOS() { return false; }
constexpr bool IsWindows() { return false; }
constexpr bool isFlash() { return false; }
constexpr bool IsWindowsEditor() { return false; }

}  // namespace rilobix::PlatformChecker
