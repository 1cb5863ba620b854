/*
 * Turns one panel on or off, finding it anew at each call. When a template is set, opening always
 * places a copy and never looks at the other two fields, while closing takes whatever the lookup
 * finds first.
 */
#include "scene/PanelSwitch.h"

#include "platform/engine/Engine.h"

namespace ringside {

void PanelSwitch::Bind(TypeBuilder<PanelSwitch>& b) {
  b.Field("panel", &PanelSwitch::panel);
  b.Field("panelPath", &PanelSwitch::panelPath);
  b.Field("panelTemplate", &PanelSwitch::panelTemplate);
  b.Field("destroyOnClose", &PanelSwitch::destroyOnClose);
  b.Operation("Open", &PanelSwitch::Open).Operation("Close", &PanelSwitch::Close);
}

// The direct reference wins, then the copy opened here, then the path; a path that finds nothing
// is logged and gives null, which both callers accept.
GameObject* PanelSwitch::Target() {
  if (GameObject* target = panel.Get()) return target;
  if (GameObject* opened = copy_.Get()) return opened;
  if (panelPath.empty()) return nullptr;
  GameObject* found = engine().Find(panelPath);
  if (!found) engine().log().Warning("PanelSwitch: no panel at " + panelPath);
  return found;
}

void PanelSwitch::Open() {
  if (panelTemplate) {
    // One copy at a time: a copy still open goes before the fresh one comes.
    if (GameObject* open = copy_.Get()) engine().Destroy(open);
    if (GameObject* original = panelTemplate.Root())
      copy_ = Ref<GameObject>(engine().Instantiate(*original));
    return;
  }
  if (GameObject* target = Target()) target->SetActive(true);
}

void PanelSwitch::Close() {
  GameObject* target = Target();
  if (!target) return;
  // A copy made here is destroyed even without destroyOnClose.
  if (destroyOnClose || target == copy_.Get())
    engine().Destroy(target);
  else
    target->SetActive(false);
}

RINGSIDE_REGISTER_COMPONENT(PanelSwitch)

}  // namespace ringside
