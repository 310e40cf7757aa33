#include "shell/save_problem_sign.h"

#include <cstdio>

#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "platform/texts.h"
#include "shell/palette.h"

namespace shell {

namespace {
constexpr eng::Vec2 kSignPosition{40.0f, 40.0f};  // from the bottom-left corner, clear of the game's buttons
constexpr eng::Vec2 kSignSize{56.0f, 56.0f};
}  // namespace

eng::GameObject& addSaveProblemSign(eng::GameObject& panel) {
  eng::GameObject& holder = eng::ui::node(panel, "saveProblem", eng::ui::kBottomLeft, {0, 0}, {0, 0});
  eng::GameObject& sign = eng::ui::image(holder, "saveProblemSign", eng::ui::kBottomLeft, kSignPosition, kSignSize,
                                         palette::kWhite, "icon/saveProblem");
  sign.getComponent<eng::Image>()->raycastTarget = false;  // a sign, not a button: taps go to the game
  sign.setActive(false);
  // The component lives on the holder, which stays active; only the child picture is switched on
  // and off.
  holder.addComponent<SaveProblemSign>().sign = &sign;
  return holder;
}

void SaveProblemSign::onStart() { show(!world().store().saving()); }

void SaveProblemSign::onLateTick() {
  eng::Store& store = world().store();
  if (store.saving()) {
    if (told)
      std::fprintf(stderr, "kivora: %s\n", platform::tr("saving works again; nothing played meanwhile was lost."));
    told = false;
    show(false);
    return;
  }
  if (!told) {
    // TRANSLATORS: on the terminal while the save file cannot be written; %s is the system's reason.
    const std::string line = platform::formatText(
        platform::tr("progress cannot be saved right now (%s); playing on and trying again."), {store.savingProblem()});
    std::fprintf(stderr, "kivora: %s\n", line.c_str());
    told = true;
  }
  show(true);
  sinceRetry += world().time().unscaledDeltaTime;
  if (sinceRetry >= kRetrySeconds) {
    sinceRetry = 0.0f;
    store.retry();
  }
}

void SaveProblemSign::show(bool problem) {
  if (eng::GameObject* s = sign.get(); s && s->activeSelf() != problem) s->setActive(problem);
}

}  // namespace shell
