#pragma once

namespace rilobix::Extensions {

// Drops the assets that nothing uses, and has materials drawn at a quarter of their size each way.
void CleanRam();

}  // namespace rilobix::Extensions
