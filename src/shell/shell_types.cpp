#include "shell/shell_types.h"

#include "shell/button_anim.h"

namespace hexpop {

void RegisterShellTypes(engine::Registry& r) { ReflectButtonAnim(r); }

}  // namespace hexpop
