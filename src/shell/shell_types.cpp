/*
 * Passes one registry through the Reflect functions of Utils and of the shell's components and
 * panels. Each function describes its own type, so the reflected names stay beside the code they
 * belong to and this list only gathers the calls.
 */
#include "shell/shell_types.h"

#include "shell/auto_destroy.h"
#include "shell/auto_fit_top.h"
#include "shell/button_anim.h"
#include "shell/debug_console_overlay.h"
#include "shell/firebase_manager.h"
#include "shell/on_destroy_event.h"
#include "shell/panel_gdpr.h"
#include "shell/panel_rating.h"
#include "shell/panel_settings.h"
#include "shell/row_layout.h"
#include "shell/ui_loading.h"
#include "shell/utils.h"

namespace hexpop {

void RegisterShellTypes(engine::Registry& r) {
  ReflectButtonAnim(r);
  ReflectUtils(r);
  ReflectFirebaseManager(r);
  ReflectAutoDestroy(r);
  ReflectAutoFitTop(r);
  ReflectRowLayout(r);
  ReflectOnDestroyEvent(r);
  ReflectPanelGdpr(r);
  ReflectPanelSettings(r);
  ReflectPanelRating(r);
  ReflectUILoading(r);
  ReflectDebugConsoleOverlay(r);
}

}  // namespace hexpop
