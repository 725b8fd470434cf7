#include "app/app_main.h"

#include <cstdio>

namespace hexpop {
int AppMain(int, char**) {
  std::puts("hexpop " HEXPOP_VERSION);
  return 0;
}
}  // namespace hexpop
