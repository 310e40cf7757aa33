// The runner scene (build index 4): builder and the layout other code and
// scripts rely on.
//
// Objects by name: "Main Camera" (tagged "MainCamera"), "runnerCamera" (the
// virtual camera with RunnerCameraManager), "track" (PathCreator,
// PathMovement, PlayerCreator, ScoreManager; its children are the segments
// "segment0".."segment5", see segments.h), "RunnerParticleManager" (its
// particles named after its fields), "RunnerSoundManager" ("audioSource",
// "audioSourceGold"), "startHint", "characterSetup".
#pragma once

#include "engine/scene/world.h"

namespace runner {

void buildRunnerScene(eng::World& world);
// The sounds of the runner's clips, registered at install time.
void registerRunnerSounds(eng::World& world);

}  // namespace runner
