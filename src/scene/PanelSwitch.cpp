/*
 * Shows or hides one panel, which Open and Close both resolve anew through Target on every call.
 */
#include "scene/PanelSwitch.h"

#include "platform/engine/Engine.h"

namespace ringside {

void PanelSwitch::Bind(TypeBuilder<PanelSwitch>& b) {
  b.Field("panel", &PanelSwitch::panel);
  b.Field("panelPath", &PanelSwitch::panelPath);
  b.Operation("Open", &PanelSwitch::Open).Operation("Close", &PanelSwitch::Close);
}

// A live direct reference wins over the path. With neither set the result is a silent null, while
// a path that finds nothing also logs a warning.
GameObject* PanelSwitch::Target() {
  if (GameObject* target = panel.Get()) return target;
  if (panelPath.empty()) return nullptr;
  GameObject* found = engine().Find(panelPath);
  if (!found) engine().log().Warning("PanelSwitch: no panel at " + panelPath);
  return found;
}

void PanelSwitch::Open() {
  if (GameObject* target = Target()) target->SetActive(true);
}

void PanelSwitch::Close() {
  if (GameObject* target = Target()) target->SetActive(false);
}

RINGSIDE_REGISTER_COMPONENT(PanelSwitch)

}  // namespace ringside
